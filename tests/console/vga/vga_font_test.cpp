#include "console/vga/vga_font.h"

#include <gtest/gtest.h>

#include <bit>

namespace torvak {
namespace {

bool isBlank(int character) {
  return character == 0x00 || character == ' ' || character == 0xFF;
}

// A font that lends one character's glyph to another (a single line for a double one, an arrow
// for a triangle) shows two different characters alike.
TEST(VgaFont, EveryCharacterButTheBlanksHasAGlyphOfItsOwn) {
  for (int a = 0; a < 256; ++a) {
    if (isBlank(a)) {
      EXPECT_EQ(kVgaFont[a], VgaGlyph{}) << a;
      continue;
    }
    EXPECT_NE(kVgaFont[a], VgaGlyph{}) << a;
    for (int b = a + 1; b < 256; ++b) {
      if (!isBlank(b)) {
        EXPECT_NE(kVgaFont[a], kVgaFont[b]) << a << " and " << b;
      }
    }
  }
}

// ░ ▒ ▓ fill a quarter, half and three quarters of the cell, and cells above and below each
// other continue the pattern, as the VGA's do.
TEST(VgaFont, ShadesAreEvenPatternsThatTileDownwards) {
  const struct {
    std::uint8_t character;
    int litPerRow;
  } shades[] = {{0xB0, 2}, {0xB1, 4}, {0xB2, 6}};
  for (const auto& shade : shades) {
    const VgaGlyph& glyph = kVgaFont[shade.character];
    for (int row = 0; row < 16; ++row) {
      EXPECT_EQ(std::popcount(glyph[row]), shade.litPerRow) << int{shade.character};
      EXPECT_EQ(glyph[row], glyph[(row + 2) % 16]) << int{shade.character} << " row " << row;
      EXPECT_NE(glyph[row], glyph[(row + 1) % 16]) << int{shade.character} << " row " << row;
      EXPECT_EQ(glyph[row], std::rotl(glyph[row], 4)) << int{shade.character} << " row " << row;
    }
  }
}

}  // namespace
}  // namespace torvak
