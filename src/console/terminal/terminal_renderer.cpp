#include "console/terminal/terminal_renderer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "console/cp437.h"

namespace torvak {
namespace {

using Rendition = TerminalState::Rendition;
using Position = TerminalState::Position;

struct Output {
  const TerminalStrings& strings;
  TerminalState& state;
  std::string bytes;
};

void moveTo(Output& out, Position target) {
  if (out.state.cursor == target) return;
  out.bytes += out.strings.moveCursor(target.row, target.column);
  out.state.cursor = target;
}

void resetAttributes(Output& out) {
  out.bytes += out.strings.attributesOff;
  out.state.rendition = Rendition{};
}

// Sends only what differs from the terminal's rendition; an attribute that has to go off can
// only go with all the others.
void setRendition(Output& out, const Rendition& wanted) {
  if (out.state.rendition == wanted) return;
  if (!out.state.rendition) resetAttributes(out);
  Rendition& current = *out.state.rendition;
  if ((current.bold && !wanted.bold) || (current.reverse && !wanted.reverse) ||
      (current.blink && !wanted.blink) || (current.foreground >= 0 && wanted.foreground < 0) ||
      (current.background >= 0 && wanted.background < 0)) {
    resetAttributes(out);
  }
  if (wanted.bold && !current.bold) out.bytes += out.strings.bold;
  if (wanted.reverse && !current.reverse) out.bytes += out.strings.reverse;
  if (wanted.blink && !current.blink) out.bytes += out.strings.blink;
  if (wanted.foreground != current.foreground) {
    out.bytes += out.strings.setForeground(wanted.foreground);
  }
  if (wanted.background != current.background) {
    out.bytes += out.strings.setBackground(wanted.background);
  }
  current = wanted;
}

// Writes one glyph at `at` in `rendition`. On a terminal with automatic margins the window's
// last cell is written with them switched off, or left out: the cursor cannot move on from it,
// so the terminal would scroll everything up a line.
void writeGlyph(Output& out, Position at, char32_t glyph, const Rendition& rendition,
                Position windowEnd) {
  const TerminalStrings& strings = out.strings;
  const bool scrolls = at == windowEnd && strings.autoMargins && !strings.lateWrap;
  if (scrolls && (strings.autoMarginsOff.empty() || strings.autoMarginsOn.empty())) return;
  moveTo(out, at);
  setRendition(out, rendition);
  if (scrolls) out.bytes += strings.autoMarginsOff;
  if (strings.utf8) {
    out.bytes += utf8Encode(glyph);
  } else {
    out.bytes += asciiApproximation(glyph);
  }
  if (scrolls) out.bytes += strings.autoMarginsOn;
  // In the last column the cursor stays or wraps, as the terminal does it.
  if (at.column >= windowEnd.column) {
    out.state.cursor.reset();
  } else {
    out.state.cursor = Position{at.row, at.column + 1};
  }
}

void clearAll(Output& out) {
  resetAttributes(out);
  out.bytes += out.strings.clear;
  if (out.strings.clear.empty()) {
    out.state.cursor.reset();
  } else {
    out.state.cursor = Position{1, 1};
  }
}

void showCursor(Output& out, bool shown) {
  if (out.state.cursorShown == shown) return;
  out.bytes += shown ? out.strings.showCursor : out.strings.hideCursor;
  out.state.cursorShown = shown;
}

// A cell as the terminal shows it.
struct Look {
  char32_t glyph = U' ';
  Rendition rendition;
  friend bool operator==(const Look&, const Look&) = default;
};

Look lookOf(const Cell& cell, const TerminalStrings& strings) {
  const CellLook look = cellLook(cell.attr, strings.depth);
  return {look.blank ? U' ' : cp437ToUnicode(cell.ch),
          Rendition{look.foreground, look.background, look.bold, look.reverse, look.blink}};
}

bool inTerminalColours(const Look& look) {
  return look.rendition.foreground < 0 && look.rendition.background < 0;
}

// Whether erasing shows the cell as writing it would: a blank (bold and blink do not show on
// it) in a background the terminal erases with. Reverse video is left to writing, as terminals
// erase it differently.
bool erasable(const Look& look, const TerminalStrings& strings) {
  return look.glyph == U' ' && !look.rendition.reverse &&
         (strings.backColourErase || inTerminalColours(look));
}

// The frame to draw: every cell's look, and which of them the terminal does not show yet.
struct Frame {
  std::array<Look, kScreenCells> looks;
  std::array<bool, kScreenCells> changed;
  // From this cell on, every cell looks the same.
  int sameToTheEnd = kScreenCells - 1;
};

Frame frameOf(const TextScreen& next, const TextScreen* shown, const TerminalStrings& strings) {
  Frame frame;
  // A cleared terminal shows blanks in its own colours.
  const Look cleared{};
  const bool clearedKnown = !strings.clear.empty();
  for (int i = 0; i < kScreenCells; ++i) {
    frame.looks[i] = lookOf(next.cells[i], strings);
    if (shown != nullptr) {
      frame.changed[i] =
          shown->cells[i] != next.cells[i] && lookOf(shown->cells[i], strings) != frame.looks[i];
    } else {
      frame.changed[i] = !clearedKnown || frame.looks[i] != cleared;
    }
  }
  while (frame.sameToTheEnd > 0 &&
         frame.looks[frame.sameToTheEnd - 1] == frame.looks[kScreenCells - 1]) {
    --frame.sameToTheEnd;
  }
  return frame;
}

Position positionOf(int index) {
  return {index / kScreenColumns + 1, index % kScreenColumns + 1};
}

void drawCell(Output& out, int index, const Look& look) {
  writeGlyph(out, positionOf(index), look.glyph, look.rendition,
             Position{kScreenRows, kScreenColumns});
}

int changedCount(const Frame& frame, int from, int to) {
  return static_cast<int>(
      std::count(frame.changed.begin() + from, frame.changed.begin() + to, true));
}

// Erases the blanks from cell `index` on when that takes fewer bytes than writing the changed
// ones among them: to the end of the screen, the end of the row or a number of cells. Erasing
// to the window's edge is only for blanks in the terminal's own colours, which is what a window
// larger than the screen shows beyond it. Gives the index of the first cell not taken care of
// (`index`: nothing was erased).
int erase(Output& out, const Frame& frame, int index) {
  const Look& look = frame.looks[index];
  const TerminalStrings& strings = out.strings;
  if (!erasable(look, strings)) return index;
  const bool toTheEdge = inTerminalColours(look);

  if (toTheEdge && !strings.clearToScreenEnd.empty() && index >= frame.sameToTheEnd &&
      changedCount(frame, index, kScreenCells) >
          static_cast<int>(strings.clearToScreenEnd.size())) {
    moveTo(out, positionOf(index));
    setRendition(out, look.rendition);
    out.bytes += strings.clearToScreenEnd;
    return kScreenCells;
  }

  const int rowEnd = (index / kScreenColumns + 1) * kScreenColumns;
  int runEnd = index + 1;
  while (runEnd < rowEnd && frame.looks[runEnd] == look) ++runEnd;
  const bool reachesRowEnd = runEnd == rowEnd;
  std::string sequence;
  if (toTheEdge && reachesRowEnd && !strings.clearToLineEnd.empty()) {
    sequence = strings.clearToLineEnd;
  } else if (strings.eraseCharacters) {
    sequence = strings.eraseCharacters(runEnd - index);
  } else {
    return index;
  }
  // Erasing leaves the cursor where it was: the next cell in the row will need a move.
  constexpr int kMoveAfterwards = 8;
  const int cost = static_cast<int>(sequence.size()) + (reachesRowEnd ? 0 : kMoveAfterwards);
  if (changedCount(frame, index, runEnd) <= cost) return index;
  moveTo(out, positionOf(index));
  setRendition(out, look.rendition);
  out.bytes += sequence;
  return runEnd;
}

// Word-wrapped lines of `text`, none longer than `width`.
std::vector<std::u32string> wrapped(std::u32string_view text, std::size_t width) {
  std::vector<std::u32string> lines;
  std::u32string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(U' ', pos);
    if (end == std::u32string_view::npos) end = text.size();
    std::u32string_view word = text.substr(pos, end - pos);
    pos = end + 1;
    while (!word.empty()) {
      const std::size_t room = line.empty() ? width : width - std::min(width, line.size() + 1);
      if (word.size() <= room) {
        if (!line.empty()) line += U' ';
        line += word;
        word = {};
      } else if (line.empty()) {
        line = word.substr(0, width);
        word.remove_prefix(std::min(width, word.size()));
        lines.push_back(std::move(line));
        line = {};
      } else {
        lines.push_back(std::move(line));
        line = {};
      }
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::string renderScreen(const TextScreen& next, const TextScreen* shown,
                         const TerminalStrings& strings, TerminalState& state) {
  Output out{strings, state, {}};
  if (shown == nullptr) clearAll(out);
  const Frame frame = frameOf(next, shown, strings);
  int index = 0;
  while (index < kScreenCells) {
    if (!frame.changed[index]) {
      ++index;
    } else if (const int erasedTo = erase(out, frame, index); erasedTo > index) {
      index = erasedTo;
    } else {
      drawCell(out, index, frame.looks[index]);
      ++index;
    }
  }
  if (next.cursorVisible) {
    // Shown only once it stands where it belongs.
    moveTo(out, Position{next.cursorRow, std::min(next.cursorColumn, kScreenColumns)});
    showCursor(out, true);
  } else {
    showCursor(out, false);
  }
  return std::move(out.bytes);
}

std::string renderMessage(std::u32string_view message, int rows, int columns,
                          const TerminalStrings& strings, TerminalState& state) {
  Output out{strings, state, {}};
  clearAll(out);
  showCursor(out, false);
  const auto lines = wrapped(message, static_cast<std::size_t>(std::max(columns, 1)));
  const int top = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows; ++i) {
    const int row = top + static_cast<int>(i) + 1;
    const int left = std::max(0, (columns - static_cast<int>(lines[i].size())) / 2);
    for (std::size_t k = 0; k < lines[i].size(); ++k) {
      const Position at{row, left + static_cast<int>(k) + 1};
      writeGlyph(out, at, lines[i][k], Rendition{}, Position{rows, columns});
    }
  }
  return std::move(out.bytes);
}

}  // namespace torvak
