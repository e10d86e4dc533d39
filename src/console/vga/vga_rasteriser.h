#pragma once

#include <optional>

#include "console/text_screen.h"
#include "console/vga/vga_image.h"
#include "console/vga/vga_palette.h"

// The text machine's screen as a VGA card draws it: 80 x 25 cells of 9 x 16 pixels, 720 x 400.
// Pure, so every picture can be checked against a stored image.
namespace torvak {

struct VgaRasterOptions {
  VgaDisplay display = VgaDisplay::Colour;
  // The phase of the two blink signals; both true shows everything steady.
  bool blinkingCharactersShown = true;
  bool cursorShown = true;
  friend bool operator==(const VgaRasterOptions&, const VgaRasterOptions&) = default;
};

// A block of cells, rows and columns counted from 0, the last ones included.
struct CellRect {
  int firstRow = 0;
  int firstColumn = 0;
  int lastRow = kScreenRows - 1;
  int lastColumn = kScreenColumns - 1;
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// Draws `screen` into `image`, which becomes 720 x 400.
void rasteriseScreen(const TextScreen& screen, const VgaRasterOptions& options, RgbImage& image);
RgbImage rasteriseScreen(const TextScreen& screen, const VgaRasterOptions& options);
// Draws only the cells of `cells` into `image`, a picture of 720 x 400 already.
void rasteriseCells(const TextScreen& screen, const VgaRasterOptions& options,
                    const CellRect& cells, RgbImage& image);

// The smallest block holding every cell that looks different in the picture of `after` than
// in that of `before` (characters, colours, blink phase, cursor); none when they look the same.
std::optional<CellRect> changedCells(const TextScreen& before, const VgaRasterOptions& beforeLooks,
                                     const TextScreen& after, const VgaRasterOptions& afterLooks);

// Whether the VGA fills the ninth pixel column of a cell from the eighth (line-graphics mode
// does so for 0xC0-0xDF, so that box lines join); otherwise it is background.
constexpr bool repeatsEighthColumn(std::uint8_t character) {
  return character >= 0xC0 && character <= 0xDF;
}

// Whether any cell on screen blinks visibly, so that its phase changes what is shown.
bool hasVisibleBlink(const TextScreen& screen);

}  // namespace torvak
