#pragma once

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
};

// Draws `screen` into `image`, which becomes 720 x 400.
void rasteriseScreen(const TextScreen& screen, const VgaRasterOptions& options, RgbImage& image);
RgbImage rasteriseScreen(const TextScreen& screen, const VgaRasterOptions& options);

// Whether the VGA fills the ninth pixel column of a cell from the eighth (line-graphics mode
// does so for 0xC0-0xDF, so that box lines join); otherwise it is background.
constexpr bool repeatsEighthColumn(std::uint8_t character) {
  return character >= 0xC0 && character <= 0xDF;
}

// Whether any cell on screen blinks visibly, so that its phase changes what is shown.
bool hasVisibleBlink(const TextScreen& screen);

}  // namespace torvak
