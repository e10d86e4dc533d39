#include "app/join_screen.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace torvak {
namespace {

TEST(JoinScreen, TextIsCutAtBlanksIntoLinesThatFit) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(wrapText("De tafel is gesloten", 10), (Lines{"De tafel", "is", "gesloten"}));
  EXPECT_EQ(wrapText("De tafel is gesloten", 20), (Lines{"De tafel is gesloten"}));
  EXPECT_EQ(wrapText("  twee   blanks  ", 20), (Lines{"twee blanks"}));
  EXPECT_EQ(wrapText("eenheelheellangwoord kort", 8),
            (Lines{"eenheelh", "eellangw", "oord", "kort"}));
  EXPECT_EQ(wrapText("", 8), Lines{});
}

TEST(JoinScreen, ANoticeStandsCentredInABoxOverTheScreen) {
  TextScreen screen;
  setColours(screen, 14, 1);
  clearScreen(screen);
  moveCursor(screen, 3, 4);
  showCursor(screen, true);
  const TextScreen before = screen;
  drawNoticeBox(screen, {"abc", "defgh"}, false);
  // Five columns of text and two blanks each side, in a box of double lines, rows 10 to 15.
  EXPECT_EQ(rowText(screen, 10, 35, 11), "╔═════════╗");
  EXPECT_EQ(rowText(screen, 11, 35, 11), "║         ║");
  EXPECT_EQ(rowText(screen, 12, 35, 11), "║   abc   ║");
  EXPECT_EQ(rowText(screen, 13, 35, 11), "║  defgh  ║");
  EXPECT_EQ(rowText(screen, 15, 35, 11), "╚═════════╝");
  EXPECT_EQ(screen.at(12, 38).attr, makeAttribute(15, 5));
  EXPECT_EQ(screen.at(12, 34), before.at(12, 34));
  EXPECT_FALSE(screen.cursorVisible);
  // The cursor's place and the colours are the screen's own again.
  EXPECT_EQ(screen.cursorRow, 3);
  EXPECT_EQ(screen.cursorColumn, 4);
  EXPECT_EQ(screen.foreground, 14);
  EXPECT_EQ(screen.background, 1);

  TextScreen mono;
  drawNoticeBox(mono, {"x"}, true);
  EXPECT_EQ(mono.at(12, 40).attr, makeAttribute(0, 7));
}

TEST(JoinScreen, WhatTheHostSendsIsShownAsCellsAndNeverLeavesTheScreen) {
  // Control bytes stand as the PC's glyphs; a text longer than the screen is cut to fit.
  const std::string hostile = "\x1b[2J\x07\x9b" + std::string(300, 'x');
  TextScreen screen;
  drawNoticeBox(screen, wrapText(hostile, 56), false);
  EXPECT_EQ(rowText(screen, 1, 1, 80).find("╔"), std::string::npos);
  EXPECT_NE(toString(screen).find("←[2J•¢"), std::string::npos);
  const TextScreen many = [] {
    TextScreen s;
    drawNoticeBox(s, std::vector<std::string>(40, std::string(90, 'y')), false);
    return s;
  }();
  // At most 21 lines of 72 columns: the box fills the screen but for its first and last column.
  EXPECT_EQ(rowText(many, 1, 2, 1), "╔");
  EXPECT_EQ(rowText(many, 25, 2, 1), "╚");
  EXPECT_EQ(rowText(many, 25, 79, 1), "╝");
  EXPECT_EQ(rowText(many, 23, 5, 72), std::string(72, 'y'));
}

}  // namespace
}  // namespace torvak
