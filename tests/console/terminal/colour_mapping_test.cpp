#include "console/terminal/colour_mapping.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace torvak {
namespace {

TEST(ColourMapping, DepthFollowsWhatTheTerminalCanShow) {
  struct Case {
    ColourSupport support;
    ColourDepth depth;
  };
  const Case cases[] = {
      {{true, 0x1000000, false}, ColourDepth::Direct},  // xterm-direct
      {{true, 256, false}, ColourDepth::Sixteen},       // xterm-256color: its 0-15 are ANSI
      {{true, 16, false}, ColourDepth::Sixteen},
      {{true, 8, false}, ColourDepth::Eight},         // xterm, linux
      {{true, 8, true}, ColourDepth::Monochrome},     // NO_COLOR or --mono
      {{false, -1, false}, ColourDepth::Monochrome},  // vt100
      {{false, 8, false}, ColourDepth::Monochrome},   // colours without setaf and setab
      {{true, 4, false}, ColourDepth::Monochrome},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseColourDepth(c.support), c.depth)
        << c.support.colours << " colours, setaf " << c.support.canSetColours;
  }
}

TEST(ColourMapping, PcColoursBecomeAnsiColours) {
  // PC: 1 blue, 2 green, 4 red, 6 brown; ANSI: 1 red, 2 green, 4 blue, 3 yellow.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ansiColour(pc), expected[pc]) << "PC colour " << pc;
  EXPECT_EQ(cgaRgb(6), 0xAA5500);  // brown, not dark yellow
}

TEST(ColourMapping, SixteenAndMoreColoursGiveEveryColourItsOwnNumber) {
  EXPECT_EQ(cellLook(0x4F, ColourDepth::Sixteen), (CellLook{.foreground = 15, .background = 1}));
  EXPECT_EQ(cellLook(0x80 | 0x1E, ColourDepth::Sixteen),  // yellow on blue, blinking
            (CellLook{.foreground = 11, .background = 4, .blink = true}));
  EXPECT_EQ(cellLook(0x4F, ColourDepth::Direct),
            (CellLook{.foreground = 0xFFFFFF, .background = 0xAA0000}));
  std::set<std::pair<int, int>> seen;
  for (int attribute = 0; attribute < 128; ++attribute) {
    const CellLook look = cellLook(static_cast<std::uint8_t>(attribute), ColourDepth::Sixteen);
    EXPECT_FALSE(look.bold || look.blank) << attribute;
    seen.insert({look.foreground, look.background});
  }
  EXPECT_EQ(seen.size(), 128u);
}

TEST(ColourMapping, EightColoursUseBoldForBright) {
  std::set<std::pair<int, int>> seen;
  for (int attribute = 0; attribute < 256; ++attribute) {
    const CellLook look = cellLook(static_cast<std::uint8_t>(attribute), ColourDepth::Eight);
    ASSERT_GE(look.foreground, 0);
    ASSERT_LT(look.foreground, 8);
    EXPECT_EQ(look.background, ansiColour((attribute >> 4) & 7)) << attribute;
    if (!look.blank) seen.insert({look.foreground, look.background});
    EXPECT_EQ(look.blank, (attribute & 0x0F) == ((attribute >> 4) & 7)) << attribute;
  }
  EXPECT_EQ(seen.size(), 8u * 7u);  // every readable pair, none with foreground = background

  EXPECT_EQ(cellLook(0x4F, ColourDepth::Eight),
            (CellLook{.foreground = 7, .background = 1, .bold = true}));
  // Dark grey on black cannot be bold black: it shows as light grey.
  EXPECT_EQ(cellLook(0x08, ColourDepth::Eight), (CellLook{.foreground = 7, .background = 0}));
}

TEST(ColourMapping, MonochromeShowsAttributesAsAMonochromeAdapter) {
  struct Case {
    std::uint8_t attribute;
    CellLook look;
  };
  const Case cases[] = {
      {0x07, {}},                               // light grey on black: plain
      {0x0F, {.bold = true}},                   // bright white: bold
      {0x70, {.reverse = true}},                // black on light grey: reverse
      {0x8F, {.bold = true, .blink = true}},    // blinking
      {0x00, {.blank = true}},                  // black on black: nothing
      {0x4F, {.bold = true, .reverse = true}},  // colour styles on a mono display
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cellLook(c.attribute, ColourDepth::Monochrome), c.look) << int{c.attribute};
  }
}

}  // namespace
}  // namespace torvak
