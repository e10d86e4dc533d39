#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/scenario.h"

namespace torvak::testing {
namespace {

constexpr double kBeepHz = 200;

int beepsIn(const std::vector<ScheduledTone>& tones) {
  int count = 0;
  for (const auto& tone : tones) count += tone.freqHz == kBeepHz && tone.soundUnits == 64;
  return count;
}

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
  for (const Cell& cell : s.screen().cells) ASSERT_EQ(cell, (Cell{' ', 0x07}));
}

TEST(MainMenu, MonochromeMenuIsBrightWhiteOnBlack) {
  Scenario s({.monochrome = true});
  EXPECT_EQ(s.attribute(14, 31), 0x0F);
  EXPECT_EQ(s.attribute(2, 4), 0x0F);
}

}  // namespace
}  // namespace torvak::testing
