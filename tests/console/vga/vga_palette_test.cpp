#include "console/vga/vga_palette.h"

#include <gtest/gtest.h>

namespace torvak {
namespace {

TEST(VgaPalette, SixteenTextColoursWithBrownNotDarkYellow) {
  const std::uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(vgaColour(colour), expected[colour]);
}

TEST(VgaPalette, ColourCellsTakeForegroundBackgroundAndBlinkFromTheAttribute) {
  EXPECT_EQ(vgaCellColours(0x4F, VgaDisplay::Colour), (VgaCellColours{0xFFFFFF, 0xAA0000}));
  // Bit 7 blinks; the background keeps its three bits.
  EXPECT_EQ(vgaCellColours(0xE6, VgaDisplay::Colour),
            (VgaCellColours{0xAA5500, 0xAA5500, false, true}));
}

TEST(VgaPalette, MonochromeShowsTheLooksOfAMonochromeAdapter) {
  struct Case {
    std::uint8_t attribute;
    VgaCellColours look;
  };
  const Case cases[] = {
      {0x07, {0xAAAAAA, 0x000000}},               // normal
      {0x0F, {0xFFFFFF, 0x000000}},               // bright
      {0x4F, {0xFFFFFF, 0x000000}},               // colour backgrounds do not show
      {0x70, {0x000000, 0xAAAAAA}},               // reverse
      {0x78, {0x000000, 0xAAAAAA}},               // reverse; black has no bright form
      {0x00, {0x000000, 0x000000}},               // nothing shows
      {0x40, {0x000000, 0x000000}},               // black on a colour: nothing
      {0x01, {0xAAAAAA, 0x000000, true}},         // underline
      {0x09, {0xFFFFFF, 0x000000, true}},         // bright underline
      {0x8F, {0xFFFFFF, 0x000000, false, true}},  // bright, blinking
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vgaCellColours(c.attribute, VgaDisplay::Monochrome), c.look)
        << "attribute " << int{c.attribute};
  }
}

}  // namespace
}  // namespace torvak
