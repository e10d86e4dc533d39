#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvak {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenCells = kScreenRows * kScreenColumns;

// One character cell of the PC text screen: a CP437 code and an attribute byte
// (bits 0-3 foreground, bits 4-6 background, bit 7 blink).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

using CellBuffer = std::array<Cell, kScreenCells>;

inline constexpr std::uint8_t makeAttribute(int foreground, int background) {
  // Foreground 16-31 is colour 0-15 blinking.
  const int blink = foreground >= 16 ? 0x80 : 0;
  return static_cast<std::uint8_t>(blink | ((background & 0x07) << 4) | (foreground & 0x0F));
}

// The whole visible state of the text machine. A plain value: tests compare it whole.
struct TextScreen {
  CellBuffer cells{};
  int cursorRow = 1;     // 1..25
  int cursorColumn = 1;  // 1..80
  bool cursorVisible = false;
  int foreground = 7;  // 0..31
  int background = 0;  // 0..15

  Cell& at(int row, int column) { return cells[index(row, column)]; }
  const Cell& at(int row, int column) const { return cells[index(row, column)]; }
  static std::size_t index(int row, int column) {
    assert(row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns);
    return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
  }
  bool sameImage(const TextScreen& other) const {
    return cells == other.cells && cursorRow == other.cursorRow &&
           cursorColumn == other.cursorColumn && cursorVisible == other.cursorVisible;
  }
};

void clearScreen(TextScreen& screen);
void setColours(TextScreen& screen, int foreground, int background);
void moveCursor(TextScreen& screen, int row, int column);
void showCursor(TextScreen& screen, bool visible);
// Writes CP437 bytes from the cursor on. Past column 80 the text goes on at the next row, and past
// the last row the screen scrolls up, as the PC's BIOS teletype output does.
void print(TextScreen& screen, std::string_view cp437Text);
void newLine(TextScreen& screen);

// Characters of a row range as UTF-8 (for tests and diagnostics).
std::string rowText(const TextScreen& screen, int row, int column = 1, int length = kScreenColumns);
// The whole screen, one UTF-8 line per row.
std::string toString(const TextScreen& screen);

}  // namespace torvak
