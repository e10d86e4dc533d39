/*
 * Checks the title screen and the main menu on it: texts, colours, the keys that are refused and
 * the one that ends the program. A scenario starts with the menu already waiting, so a test can
 * read the screen before it sends a key. Beeps are judged from the recorded tones, not from the
 * screen.
 */
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/scenario.h"

namespace torvak::testing {
namespace {

TEST(MainMenu, ShowsTitleScreenWithMenuPanel) {
  Scenario s;
  EXPECT_EQ(s.text(14, 31, 16), "1. Torvak spelen");
  EXPECT_EQ(s.text(15, 31, 14), "2. Instrukties");
  EXPECT_EQ(s.text(16, 31, 17), "3. Hoogste scores");
  EXPECT_EQ(s.text(17, 31, 18), "9. Einde programma");
  EXPECT_EQ(s.text(20, 30, 21), "Kies een mogelijkheid");
  EXPECT_EQ(s.attribute(14, 31), 0x4F);  // bright white on red
  EXPECT_FALSE(s.screen().cursorVisible);
}

TEST(MainMenu, RefusesEveryOtherKeyWithOneBeepEach) {
  Scenario s;
  const TextScreen before = s.screen();
  s.type("0478aZ ");
  s.press({kEnter, kEsc, kF1, kUp, kPageDown});
  // Seven typed characters and five special keys, each refused once: 7 + 5 = 12.
  EXPECT_EQ(beepsIn(s.tones()), 12);
  EXPECT_TRUE(s.screen().sameImage(before));
  EXPECT_FALSE(s.finished());
  // Refused beeps queue one after another.
  ASSERT_GE(s.tones().size(), 2u);
  EXPECT_EQ(s.tones()[1].start, s.tones()[0].start + 64 * kCyclesPerToneUnit);
}

TEST(MainMenu, ChoiceNineLeavesClearedLightGreyScreen) {
  Scenario s;
  s.type("9");
  ASSERT_TRUE(s.finished());
  // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
  for (const Cell& cell : s.screen().cells) ASSERT_EQ(cell, (Cell{' ', 0x07}));
}

TEST(MainMenu, MonochromeMenuIsBrightWhiteOnBlack) {
  Scenario s({.monochrome = true});
  EXPECT_EQ(s.attribute(14, 31), 0x0F);
  EXPECT_EQ(s.attribute(2, 4), 0x0F);
}

TEST(MainMenu, KeysTypedAheadNeverChooseAnEntry) {
  // A single one of these nines would end the program if the menu took it.
  Scenario s({.typedAhead = "9999"});
  EXPECT_FALSE(s.finished());
  EXPECT_EQ(s.text(20, 30, 21), "Kies een mogelijkheid");
}

TEST(TitleScreen, FrameBannerFooterAndBlankEdges) {
  Scenario s;
  std::string shadedRow;
  for (int i = 0; i < 79; ++i) shadedRow += "░";
  EXPECT_EQ(s.text(1, 1, 79), shadedRow);
  // A shade character takes three bytes in UTF-8, so 26 columns are 78 bytes; the footer starts at
  // column 27.
  EXPECT_EQ(s.text(24, 1, 26), shadedRow.substr(0, 26 * 3));
  EXPECT_EQ(s.text(2, 1, 5), "░░░╔═");
  EXPECT_EQ(s.text(2, 75, 5), "═╗░░░");
  EXPECT_EQ(s.text(23, 1, 5), "░░░╚═");
  EXPECT_EQ(s.text(12, 4, 2), "║ ");
  // Banner: rows 5 to 9 from column 12, 58 columns of dark shade and blanks; rows 6 and 8 match.
  EXPECT_EQ(s.text(6, 12, 58), s.text(8, 12, 58));
  // Rows 5 and 6 must differ, or the match above could come from rows that are all alike.
  EXPECT_NE(s.text(5, 12, 58), s.text(6, 12, 58));
  EXPECT_EQ(s.character(5, 12), 178);
  EXPECT_EQ(s.character(5, 11), ' ');
  EXPECT_EQ(s.character(5, 70), ' ');
  for (int row = 5; row <= 9; ++row) {
    for (int column = 12; column <= 69; ++column) {
      const auto ch = s.character(row, column);
      ASSERT_TRUE(ch == 178 || ch == ' ') << row << "," << column;
    }
  }
  // Footer: bright white on black inside the shaded bottom row.
  EXPECT_NE(s.character(24, 27), 176);
  EXPECT_EQ(s.attribute(24, 27), 0x0F);
  // Row 25 and column 80 are blank on black.
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(s.screen().at(25, column).ch, ' ');
    // The mask keeps only the background bits; a foreground colour does not show on a blank.
    EXPECT_EQ(s.screen().at(25, column).attr & 0x70, 0);
  }
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(s.screen().at(row, 80).ch, ' ');
    EXPECT_EQ(s.screen().at(row, 80).attr & 0x70, 0);
  }
  EXPECT_EQ(s.attribute(2, 4), 0x4F);
}

TEST(ScenarioHarness, RunningWithoutKeysLeavesTheProgramWaiting) {
  Scenario s;
  // An empty text adds no key, so the program must still be waiting after it.
  s.run().type("");
  EXPECT_FALSE(s.finished());
  s.type("9");
  EXPECT_TRUE(s.finished());
}

}  // namespace
}  // namespace torvak::testing
