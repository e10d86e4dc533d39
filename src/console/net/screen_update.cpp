/*
 * Encodes a screen as the cells that changed since an earlier one, and decodes and applies such an
 * update. The body is a flags byte, a cursor place if its flag is set, then runs in ascending cell
 * order to the end. The encoder finds stretches of differing cells and RunWriter splits them into
 * runs of three kinds. The decoder checks the whole body before a screen is touched, so
 * applyScreenUpdate gets a complete update or none.
 */
#include "console/net/screen_update.h"

#include <algorithm>
#include <array>

#include "console/net/message_kinds.h"

namespace torvak::net {
namespace {

constexpr std::uint8_t kFlagReset = 0x01;
constexpr std::uint8_t kFlagCursorPlace = 0x02;
constexpr std::uint8_t kFlagCursorVisible = 0x04;
constexpr std::uint8_t kKnownFlags = kFlagReset | kFlagCursorPlace | kFlagCursorVisible;

// A run's first two bytes: its first cell (11 bits) and its kind (2 bits); then its length.
enum class RunKind : std::uint8_t {
  Fill = 0,   // one cell repeated: character, attribute
  Text = 1,   // one attribute, then a character per cell
  Mixed = 2,  // a character and an attribute per cell
};

// Shorter stretches cost less inside the neighbouring run than as a run of their own (a run's
// head is 3 bytes).
constexpr int kMinFill = 4;
constexpr int kMinText = 3;
constexpr int kMaxBridgedGap = 2;

class RunWriter {
 public:
  RunWriter(ByteWriter& out, const CellBuffer& cells) : out_(out), cells_(cells) {
    // Backwards, so each entry can count on the one after it.
    for (int i = kScreenCells - 1; i >= 0; --i) {
      const bool last = i == kScreenCells - 1;
      // Counts the equal cells from i on, itself included: AAAB gives 3, 2, 1, 1.
      sameCell_[i] = !last && cells_[i] == cells_[i + 1] ? sameCell_[i + 1] + 1 : 1;
      sameAttr_[i] = !last && cells_[i].attr == cells_[i + 1].attr ? sameAttr_[i + 1] + 1 : 1;
    }
  }

  // Cells [begin, end) as a few runs.
  void span(int begin, int end) {
    int i = begin;
    while (i < end) {
      // The counts may reach past the stretch, so they are cut at its end here and below.
      const int fill = std::min(sameCell_[i], end - i);
      if (fill >= kMinFill) {
        head(RunKind::Fill, i, fill);
        out_.u8(cells_[i].ch);
        out_.u8(cells_[i].attr);
        i += fill;
        continue;
      }
      int text = 1;
      // Stops where a Fill could start: HELLO and four spaces in one attribute become a Text run
      // of 5 and a Fill of 4.
      while (i + text < end && cells_[i + text].attr == cells_[i].attr &&
             std::min(sameCell_[i + text], end - i - text) < kMinFill) {
        ++text;
      }
      if (text >= kMinText) {
        head(RunKind::Text, i, text);
        out_.u8(cells_[i].attr);
        for (int k = i; k < i + text; ++k) out_.u8(cells_[k].ch);
        i += text;
        continue;
      }
      // Starts at 1, so the outer loop advances even for a cell that suits neither other kind, and
      // grows until a Fill or Text run could start.
      int mixed = 1;
      while (i + mixed < end && std::min(sameCell_[i + mixed], end - i - mixed) < kMinFill &&
             std::min(sameAttr_[i + mixed], end - i - mixed) < kMinText) {
        ++mixed;
      }
      head(RunKind::Mixed, i, mixed);
      for (int k = i; k < i + mixed; ++k) {
        out_.u8(cells_[k].ch);
        out_.u8(cells_[k].attr);
      }
      i += mixed;
    }
  }

 private:
  void head(RunKind kind, int first, int length) {
    // Cell 100 in a Text run gives 100 | 1 << 11 = 2148.
    out_.u16(static_cast<std::uint16_t>(first | (static_cast<int>(kind) << 11)));
    out_.count(static_cast<std::uint16_t>(length));
  }

  ByteWriter& out_;
  const CellBuffer& cells_;
  std::array<int, kScreenCells> sameCell_{};
  std::array<int, kScreenCells> sameAttr_{};
};

}  // namespace

Bytes encodeScreenUpdate(const TextScreen* before, const TextScreen& after) {
  const TextScreen blank;
  // With no earlier screen a blank one stands in, and kFlagReset makes the receiver start from the
  // same blank, so cells that are blank need not be sent.
  const TextScreen& base = before ? *before : blank;
  Bytes message = startMessage(static_cast<std::uint8_t>(ServerKind::Screen), 64);
  ByteWriter out(message);
  const bool placeCursor =
      !before || before->cursorRow != after.cursorRow || before->cursorColumn != after.cursorColumn;
  std::uint8_t flags = 0;
  if (!before) flags |= kFlagReset;
  if (placeCursor) flags |= kFlagCursorPlace;
  if (after.cursorVisible) flags |= kFlagCursorVisible;
  out.u8(flags);
  if (placeCursor) {
    out.u8(static_cast<std::uint8_t>(after.cursorRow));
    out.u8(static_cast<std::uint8_t>(after.cursorColumn));
  }
  const auto differs = [&](int i) { return base.cells[i] != after.cells[i]; };
  RunWriter runs(out, after.cells);
  int i = 0;
  while (i < kScreenCells) {
    if (!differs(i)) {
      ++i;
      continue;
    }
    int end = i + 1;
    // If cells 10 and 13 differ but 11 and 12 do not, at 13 the gap is 13 - 11 = 2 and one stretch
    // covers 10 to 13; a next difference at 14 would start a new one. Bridged cells go out with
    // their current values, so writing them again changes nothing.
    for (int next = end; next < kScreenCells && next - end <= kMaxBridgedGap; ++next) {
      if (differs(next)) end = next + 1;
    }
    runs.span(i, end);
    i = end;
  }
  return message;
}

std::optional<ScreenUpdate> decodeScreenUpdate(std::span<const std::uint8_t> body) {
  ByteReader in(body);
  ScreenUpdate update;
  std::uint8_t flags = 0;
  if (!in.u8(flags) || (flags & ~kKnownFlags) != 0) return std::nullopt;
  update.reset = (flags & kFlagReset) != 0;
  update.cursorVisible = (flags & kFlagCursorVisible) != 0;
  if (flags & kFlagCursorPlace) {
    std::uint8_t row = 0;
    std::uint8_t column = 0;
    if (!in.u8(row) || !in.u8(column)) return std::nullopt;
    // Places count from 1, and the column may lie one past the last.
    if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns + 1) {
      return std::nullopt;
    }
    update.cursor = CursorPlace{row, column};
  }
  int nextFree = 0;
  while (!in.atEnd()) {
    std::uint16_t head = 0;
    std::uint16_t length = 0;
    if (!in.u16(head) || !in.count(length)) return std::nullopt;
    const int first = head & 0x7FF;
    // Five bits remain, so kinds 3 to 31 are possible here; they reach the default case and are
    // refused.
    const int kind = head >> 11;
    // Runs must ascend without overlap and end on the screen, which holds the changes to one per
    // cell however many Fills arrive. A first cell past the screen leaves zero or less on the
    // right, so it fails too.
    if (first < nextFree || length == 0 || length > kScreenCells - first) return std::nullopt;
    const auto add = [&](int index, std::uint8_t ch, std::uint8_t attr) {
      update.changes.push_back({static_cast<std::uint16_t>(index), Cell{ch, attr}});
    };
    switch (static_cast<RunKind>(kind)) {
      case RunKind::Fill: {
        std::uint8_t ch = 0;
        std::uint8_t attr = 0;
        if (!in.u8(ch) || !in.u8(attr)) return std::nullopt;
        for (int k = 0; k < length; ++k) add(first + k, ch, attr);
        break;
      }
      case RunKind::Text: {
        std::uint8_t attr = 0;
        if (!in.u8(attr) || in.remaining() < length) return std::nullopt;
        const auto chars = in.take(length);
        for (int k = 0; k < length; ++k) add(first + k, chars[k], attr);
        break;
      }
      case RunKind::Mixed: {
        if (in.remaining() < 2u * length) return std::nullopt;
        const auto pairs = in.take(2u * length);
        for (int k = 0; k < length; ++k) add(first + k, pairs[2 * k], pairs[2 * k + 1]);
        break;
      }
      default:
        return std::nullopt;
    }
    nextFree = first + length;
  }
  return update;
}

void applyScreenUpdate(const ScreenUpdate& update, TextScreen& screen) {
  // Comes before the cells, which it would otherwise wipe.
  if (update.reset) screen = TextScreen{};
  for (const CellChange& change : update.changes) {
    if (change.index < kScreenCells) screen.cells[change.index] = change.cell;
  }
  if (update.cursor) {
    screen.cursorRow = update.cursor->row;
    screen.cursorColumn = update.cursor->column;
  }
  // Visibility travels in every update, so it is set unconditionally, while an absent cursor place
  // keeps the one the screen has.
  screen.cursorVisible = update.cursorVisible;
}

}  // namespace torvak::net
