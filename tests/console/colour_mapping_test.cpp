#include "console/colour_mapping.h"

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
      {{true, 0x1000000, 0x10000, false}, ColourDepth::Direct},  // xterm-direct
      {{true, 256, 65536, false}, ColourDepth::Xterm256},
      {{true, 16, 256, false}, ColourDepth::Sixteen},
      {{true, 8, 64, false}, ColourDepth::Eight},         // xterm, linux
      {{true, 256, 64, false}, ColourDepth::Eight},       // too few pairs for 16 x 8
      {{true, 8, 64, true}, ColourDepth::Monochrome},     // NO_COLOR or --mono
      {{false, -1, -1, false}, ColourDepth::Monochrome},  // vt100
      {{true, 4, 64, false}, ColourDepth::Monochrome},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chooseColourDepth(c.support), c.depth)
        << c.support.colours << " colours, " << c.support.colourPairs << " pairs";
  }
}

TEST(ColourMapping, PcColoursBecomeAnsiColours) {
  // PC: 1 blue, 2 green, 4 red, 6 brown; ANSI: 1 red, 2 green, 4 blue, 3 yellow.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(ansiColour(pc), expected[pc]) << "PC colour " << pc;
  EXPECT_EQ(xterm256Colour(6), 130);   // brown, not dark yellow
  EXPECT_EQ(xterm256Colour(15), 231);  // white
}

TEST(ColourMapping, SixteenAndMoreColoursGiveEveryPairItsOwnColours) {
  const auto pairs = colourPairs(ColourDepth::Sixteen);
  const CellLook menu = cellLook(0x4F, ColourDepth::Sixteen);  // bright white on red
  EXPECT_EQ(pairs[menu.pair], (PairColours{15, 1}));
  EXPECT_FALSE(menu.bold);
  const CellLook blinking = cellLook(0x80 | 0x1E, ColourDepth::Xterm256);  // yellow on blue, blink
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(colourPairs(ColourDepth::Xterm256)[blinking.pair], (PairColours{227, 19}));
  EXPECT_EQ(colourPairs(ColourDepth::Direct)[menu.pair], (PairColours{0xFFFFFF, 0xAA0000}));
}

TEST(ColourMapping, EightColoursUseBoldForBrightAndFitInSixtyThreePairs) {
  const auto pairs = colourPairs(ColourDepth::Eight);
  EXPECT_LE(pairs.size(), 64u);
  std::set<std::pair<int, int>> seen;
  for (int attribute = 0; attribute < 256; ++attribute) {
    const CellLook look = cellLook(static_cast<std::uint8_t>(attribute), ColourDepth::Eight);
    ASSERT_GE(look.pair, 1);
    ASSERT_LT(look.pair, static_cast<int>(pairs.size()));
    EXPECT_EQ(pairs[look.pair].background, ansiColour((attribute >> 4) & 7)) << attribute;
    seen.insert({pairs[look.pair].foreground, pairs[look.pair].background});
  }
  EXPECT_EQ(seen.size(), pairs.size() - 1);  // every pair is used and distinct

  const CellLook menu = cellLook(0x4F, ColourDepth::Eight);
  EXPECT_EQ(pairs[menu.pair], (PairColours{7, 1}));
  EXPECT_TRUE(menu.bold);
  EXPECT_TRUE(cellLook(0x00, ColourDepth::Eight).blank);  // black on black shows nothing
  const CellLook darkGrey = cellLook(0x08, ColourDepth::Eight);
  EXPECT_FALSE(darkGrey.blank);
  EXPECT_EQ(pairs[darkGrey.pair], (PairColours{7, 0}));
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
