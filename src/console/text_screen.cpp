/*
 * Edits a grid of character cells in place through a cursor and current colours, and reads it back
 * as UTF-8. Printing and new lines share the scrolling; rows it blanks take the colours current at
 * that moment. Between calls the column may rest at 81, a wrap still owed, which is outside what
 * at() accepts.
 */
#include "console/text_screen.h"

#include <algorithm>

#include "console/cp437.h"

namespace torvak {
namespace {

std::uint8_t currentAttribute(const TextScreen& screen) {
  // The background keeps its low three bits here: 9 gives the same byte as 1.
  return makeAttribute(screen.foreground, screen.background);
}

void scrollUp(TextScreen& screen) {
  // The ranges overlap; copying forwards works because the destination starts first.
  std::copy(screen.cells.begin() + kScreenColumns, screen.cells.end(), screen.cells.begin());
  const Cell blank{' ', currentAttribute(screen)};
  std::fill(screen.cells.end() - kScreenColumns, screen.cells.end(), blank);
}

}  // namespace

void clearScreen(TextScreen& screen) {
  screen.cells.fill(Cell{' ', currentAttribute(screen)});
  screen.cursorRow = 1;
  screen.cursorColumn = 1;
}

void setColours(TextScreen& screen, int foreground, int background) {
  screen.foreground = std::clamp(foreground, 0, 31);
  screen.background = std::clamp(background, 0, 15);
}

void moveCursor(TextScreen& screen, int row, int column) {
  screen.cursorRow = std::clamp(row, 1, kScreenRows);
  screen.cursorColumn = std::clamp(column, 1, kScreenColumns);
}

void showCursor(TextScreen& screen, bool visible) {
  if (screen.cursorVisible == visible) return;
  screen.cursorVisible = visible;
}

void print(TextScreen& screen, std::string_view text) {
  if (text.empty()) return;
  const std::uint8_t attr = currentAttribute(screen);
  for (char c : text) {
    // The owed wrap is paid here, so filling column 80 of row 25 does not scroll until another
    // character comes.
    if (screen.cursorColumn > kScreenColumns) {
      screen.cursorColumn = 1;
      if (screen.cursorRow == kScreenRows) {
        scrollUp(screen);
      } else {
        ++screen.cursorRow;
      }
    }
    screen.at(screen.cursorRow, screen.cursorColumn) = Cell{static_cast<std::uint8_t>(c), attr};
    ++screen.cursorColumn;
  }
  // A cursor just past column 80 stays there until the next character, like the PC's; the
  // visible position is clamped.
  if (screen.cursorColumn > kScreenColumns) {
    screen.cursorColumn = kScreenColumns + 1;
  }
}

void newLine(TextScreen& screen) {
  // This also cancels an owed wrap: 80 characters and a new line go down one row, not two.
  screen.cursorColumn = 1;
  if (screen.cursorRow == kScreenRows) {
    scrollUp(screen);
  } else {
    ++screen.cursorRow;
  }
}

std::string rowText(const TextScreen& screen, int row, int column, int length) {
  std::string out;
  // Clipped on the right: column 79 with length 5 gives two characters.
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    out += utf8Encode(cp437ToUnicode(screen.at(row, c).ch));
  }
  return out;
}

std::string toString(const TextScreen& screen) {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    out += rowText(screen, row);
    out += '\n';
  }
  return out;
}

}  // namespace torvak
