/*
 * Turns text cells into RGB pixels and works out which cells need it. drawCell paints one cell
 * from its attribute, its font glyph and the cursor, and both ways of rasterising end there.
 * changedCells reaches the same decisions without drawing, by comparing the few facts that settle
 * a cell's look, so a new influence on drawCell must also enter CellLooks or changed cells will
 * keep their old pixels.
 */
#include "console/vga/vga_rasteriser.h"

#include <algorithm>

#include "console/vga/vga_font.h"

namespace torvak {
namespace {

// The BIOS's cursor in 80 x 25 text mode covers scan lines 13 and 14.
constexpr int kCursorFirstLine = 13;
constexpr int kCursorLastLine = 14;
constexpr int kUnderlineLine = 13;

void putPixel(RgbImage& image, int x, int y, std::uint32_t rgb) {
  // Pixels lie row after row, three bytes each in the order red, green, blue: in a picture 720
  // wide, x 9 and y 1 give (720 + 9) * 3 = 2187.
  const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
  image.pixels[i] = static_cast<std::uint8_t>(rgb >> 16);
  image.pixels[i + 1] = static_cast<std::uint8_t>(rgb >> 8);
  image.pixels[i + 2] = static_cast<std::uint8_t>(rgb);
}

void drawCell(RgbImage& image, int row, int column, const Cell& cell, bool cursorHere,
              const VgaRasterOptions& options) {
  const VgaCellColours look = vgaCellColours(cell.attr, options.display);
  const bool glyphHidden = look.blink && !options.blinkingCharactersShown;
  const VgaGlyph& glyph = kVgaFont[cell.ch];
  const int left = column * kVgaCellWidth;
  const int top = row * kVgaCellHeight;
  for (int line = 0; line < kVgaCellHeight; ++line) {
    // The order of these steps matters: the dark phase blanks glyph and underline alike, while the
    // cursor is laid over last and so stays visible on a hidden character.
    std::uint8_t bits = glyphHidden ? 0 : glyph[line];
    if (!glyphHidden && look.underline && line == kUnderlineLine) bits = 0xFF;
    if (cursorHere && line >= kCursorFirstLine && line <= kCursorLastLine) bits = 0xFF;
    for (int x = 0; x < 8; ++x) {
      // The top bit is the leftmost pixel: bits 0x81 light columns 0 and 7.
      const bool lit = (bits & (0x80 >> x)) != 0;
      putPixel(image, left + x, top + line, lit ? look.foreground : look.background);
    }
    // Taken from the final bits, so underline and cursor reach the ninth column only under
    // characters 0xC0 to 0xDF; under others they are eight pixels wide.
    const bool ninthLit = repeatsEighthColumn(cell.ch) && (bits & 1) != 0;
    putPixel(image, left + 8, top + line, ninthLit ? look.foreground : look.background);
  }
}

bool cursorDrawnAt(const TextScreen& screen, const VgaRasterOptions& options, int row, int column) {
  // The screen counts the cursor's row and column from 1, the rasteriser counts cells from 0,
  // hence the + 1.
  return screen.cursorVisible && options.cursorShown && screen.cursorRow == row + 1 &&
         screen.cursorColumn == column + 1;
}

// What decides a cell's pixels.
struct CellLooks {
  Cell cell;
  // True for a cell that does not blink, whatever the phase, so a phase flip marks only blinking
  // cells as changed.
  bool glyphShown = true;
  bool cursor = false;
  friend bool operator==(const CellLooks&, const CellLooks&) = default;
};

CellLooks cellLooks(const TextScreen& screen, const VgaRasterOptions& options, int row,
                    int column) {
  const Cell& cell = screen.cells[row * kScreenColumns + column];
  return {.cell = cell,
          .glyphShown =
              !vgaCellColours(cell.attr, options.display).blink || options.blinkingCharactersShown,
          .cursor = cursorDrawnAt(screen, options, row, column)};
}

}  // namespace

void rasteriseCells(const TextScreen& screen, const VgaRasterOptions& options,
                    const CellRect& cells, RgbImage& image) {
  for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
    for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
      drawCell(image, row, column, screen.cells[row * kScreenColumns + column],
               cursorDrawnAt(screen, options, row, column), options);
    }
  }
}

void rasteriseScreen(const TextScreen& screen, const VgaRasterOptions& options, RgbImage& image) {
  if (image.width != kVgaWidth || image.height != kVgaHeight)
    image = RgbImage(kVgaWidth, kVgaHeight);
  // A default CellRect covers every cell, rows 0 to kScreenRows - 1 and columns 0 to
  // kScreenColumns - 1.
  rasteriseCells(screen, options, CellRect{}, image);
}

std::optional<CellRect> changedCells(const TextScreen& before, const VgaRasterOptions& beforeLooks,
                                     const TextScreen& after, const VgaRasterOptions& afterLooks) {
  // CellLooks does not hold the display, so the comparison below would miss a switch between
  // colour and monochrome; the whole screen is redrawn instead.
  if (beforeLooks.display != afterLooks.display) return CellRect{};
  std::optional<CellRect> changed;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      if (cellLooks(before, beforeLooks, row, column) == cellLooks(after, afterLooks, row, column))
        continue;
      if (!changed) {
        // The block starts as the first differing cell and then grows: differences at row 2,
        // column 10 and at row 5, column 3 give rows 2 to 5, columns 3 to 10.
        changed = CellRect{row, column, row, column};
      } else {
        changed->firstRow = std::min(changed->firstRow, row);
        changed->firstColumn = std::min(changed->firstColumn, column);
        changed->lastRow = std::max(changed->lastRow, row);
        changed->lastColumn = std::max(changed->lastColumn, column);
      }
    }
  }
  return changed;
}

RgbImage rasteriseScreen(const TextScreen& screen, const VgaRasterOptions& options) {
  RgbImage image;
  rasteriseScreen(screen, options, image);
  return image;
}

bool hasVisibleBlink(const TextScreen& screen) {
  for (const Cell& cell : screen.cells) {
    if ((cell.attr & 0x80) == 0) continue;
    const bool blankGlyph = cell.ch == 0 || cell.ch == ' ' || cell.ch == 0xFF;
    // The background has three bits because the fourth is the blink flag: 0xF7 is 7 on 7 and shows
    // no blinking, 0x97 is 7 on 1 and does.
    const bool sameColours = (cell.attr & 0x0F) == ((cell.attr >> 4) & 0x07);
    if (!blankGlyph && !sameColours) return true;
  }
  return false;
}

}  // namespace torvak
