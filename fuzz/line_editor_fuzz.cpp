// The line editor on a headless machine with arbitrary key sequences. The first bytes choose the
// field (width, place, initial text); every byte after that is one key, and a 0 byte makes the
// next byte the scan code of an extended key. Whatever the keys, the editor may draw only in its
// own field, keeps its cursor inside the field (or just right of it) while it waits, and on
// Enter returns at least `maxLength` characters with the field showing them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "frame/abandon.h"
#include "frame/program.h"
#include "input/line_editor.h"

using namespace torvak;

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

struct Field {
  int row;
  int column;
  int maxLength;
  int initialLength;
};

// Checks every screen the editor shows while it waits for a key.
class WatchingFrontEnd final : public FrontEnd {
 public:
  WatchingFrontEnd(HeadlessFrontEnd& inner, const Field& field, const TextScreen& before)
      : inner_(inner), field_(field), before_(before) {}

  void present(const TextScreen& screen) override {
    inner_.present(screen);
    if (screen.sameImage(seen_)) return;
    seen_ = screen;
    checkOnlyFieldChanged(screen);
    if (!screen.cursorVisible) return;
    check(screen.cursorRow == field_.row);
    // Within the field or just right of it; End can take it to the end of a longer initial text.
    const int widest = std::max(field_.maxLength, field_.initialLength);
    check(screen.cursorColumn >= field_.column && screen.cursorColumn <= field_.column + widest);
    check(screen.cursorColumn <= kScreenColumns);
  }
  void poll(KeyQueue& keys) override { inner_.poll(keys); }
  void waitForKey(KeyQueue& keys) override { inner_.waitForKey(keys); }
  void waitUntil(KeyQueue& keys, Cycles deadline) override { inner_.waitUntil(keys, deadline); }
  bool isMonochrome() const override { return false; }

  void checkOnlyFieldChanged(const TextScreen& screen) const {
    const int widest = std::max(field_.maxLength, field_.initialLength);
    const auto cell = [](const TextScreen& s, int row, int column) {
      return s.cells.begin() + (row - 1) * kScreenColumns + (column - 1);
    };
    // Everything before the field, then everything after it.
    check(std::equal(cell(screen, 1, 1), cell(screen, field_.row, field_.column),
                     cell(before_, 1, 1)));
    check(std::equal(cell(screen, field_.row, field_.column + widest), screen.cells.end(),
                     cell(before_, field_.row, field_.column + widest)));
  }

 private:
  HeadlessFrontEnd& inner_;
  const Field& field_;
  const TextScreen& before_;
  TextScreen seen_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // The field always fits its row, a longer initial text included.
  Field field{};
  field.maxLength = 1 + data[0] % 40;
  field.initialLength = std::min<int>(data[1] % 48, static_cast<int>(size) - 4);
  const int widest = std::max(field.maxLength, field.initialLength);
  field.row = 1 + data[2] % kScreenRows;
  field.column = 1 + data[3] % (kScreenColumns - widest);
  std::size_t pos = 4;
  const std::string initialText(reinterpret_cast<const char*>(data + pos),
                                static_cast<std::size_t>(field.initialLength));
  pos += initialText.size();

  VirtualClock clock;
  HeadlessFrontEnd headless(clock, false);
  ToneLog tones;
  TextScreen before;
  WatchingFrontEnd frontEnd(headless, field, before);
  Console console(frontEnd, clock);
  Speaker speaker(console, tones);
  Program program(console, speaker, 1, ".");
  console.setColours(0, 7);
  console.moveCursor(field.row, field.column);
  before = console.screen();

  // One cycle apart, so the keys arrive after the editor has emptied the queue, one at a time.
  Cycles at = 1;
  while (pos < size) {
    const std::uint8_t byte = data[pos++];
    if (byte == 0 && pos < size) {
      headless.scheduleKey(extendedKey(data[pos++]), at++);
    } else {
      headless.scheduleKey(characterKey(static_cast<char>(byte)), at++);
    }
  }

  std::string text;
  try {
    editLine(program, text, field.maxLength, initialText);
  } catch (const ReturnToMainMenu&) {
    const TextScreen& screen = console.screen();
    check(screen.cursorRow >= 1 && screen.cursorRow <= kScreenRows);
    check(screen.cursorColumn >= 1 && screen.cursorColumn <= kScreenColumns);
    frontEnd.checkOnlyFieldChanged(screen);
    return 0;
  } catch (const HeadlessStop&) {
    return 0;
  }

  // Enter: at least maxLength characters, shown in the field; the cursor hidden on its first cell.
  check(static_cast<int>(text.size()) >= field.maxLength);
  const TextScreen& screen = console.screen();
  check(!screen.cursorVisible);
  check(screen.cursorRow == field.row && screen.cursorColumn == field.column);
  for (int i = 0; i < field.maxLength; ++i) {
    check(screen.at(field.row, field.column + i).ch == static_cast<std::uint8_t>(text[i]));
  }
  // Typed characters are never control codes: any below 32 came with the initial text.
  for (char c : text) {
    check(static_cast<std::uint8_t>(c) >= 32 || initialText.find(c) != std::string::npos);
  }
  frontEnd.checkOnlyFieldChanged(screen);
  return 0;
}
