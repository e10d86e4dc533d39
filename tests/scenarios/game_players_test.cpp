/*
 * Drives the screens between the main menu and the first throw, the player count and the name
 * fields, by typing keys into a Scenario and reading back the text, attributes, cursor and game
 * state. Keys have to follow the order of the screens: 1 at the menu, a digit for the count, then
 * an Enter after each name. Each test makes its own Scenario, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "scenarios/game_scenario.h"

namespace torvak::testing {
namespace {

// Both rows are checked because the player count screen puts its own text on each of them.
bool atMainMenu(const Scenario& s) {
  return s.text(14, 31, 16) == "1. Torvak spelen" && s.text(20, 30, 21) == "Kies een mogelijkheid";
}

TEST(PlayerCount, ShowsTheQuestionAndRefusesOtherKeysWithOneBeepEach) {
  Scenario s;
  s.type("1");
  EXPECT_EQ(s.text(14, 35, 11), "1. 1 SPELER");
  EXPECT_EQ(s.text(17, 35, 12), "4. 4 SPELERS");
  EXPECT_EQ(s.text(20, 30, 23), "Kies het aantal spelers");
  EXPECT_EQ(s.text(11, 5, 71), std::string(71, ' '));
  EXPECT_EQ(s.text(5, 12, 2), "▓▓");  // the banner stays
  const TextScreen before = s.screen();
  s.clearTones();
  // Four typed characters and three special keys make the seven beeps; 0 and 5 lie just outside
  // the choices 1 to 4.
  s.type("05a ");
  s.press({kEnter, kLeft, kF1});
  EXPECT_EQ(beepsIn(s.tones()), 7);
  EXPECT_TRUE(s.screen().sameImage(before));
  s.type("3");
  EXPECT_EQ(s.game().playerCount, 3);
  EXPECT_EQ(s.text(13, 20, 26), "Speler 1, wat is Uw naam? ");
}

TEST(PlayerCount, EscapeGoesBackToTheMainMenu) {
  Scenario s;
  s.type("1");
  s.press(kEsc);
  EXPECT_TRUE(atMainMenu(s));
  s.type("1");
  EXPECT_EQ(s.text(20, 30, 23), "Kies het aantal spelers");
}

TEST(PlayerNames, AreStoredTrimmedWithDefaultsForBlankEntries) {
  Scenario s;
  s.type("1");
  s.type("4");
  EXPECT_EQ(s.text(13, 20, 26), "Speler 1, wat is Uw naam? ");
  EXPECT_EQ(s.screen().cursorColumn, 46);
  EXPECT_TRUE(s.screen().cursorVisible);
  EXPECT_EQ(s.attribute(13, 46), 0x70);
  s.press(kEnter);  // empty: the field shows the default name
  EXPECT_EQ(s.text(13, 46, 15), "Speler 1       ");
  // Column 60 is the last cell of the 15-wide field: 46 + 15 - 1.
  EXPECT_EQ(s.attribute(13, 60), 0x70);
  s.type("  abc  ");
  s.press(kEnter);
  s.type("ABCDEFGHIJKLMNO");
  s.press(kEnter);
  EXPECT_EQ(s.text(19, 20, 26), "Speler 4, wat is Uw naam? ");
  s.type("   ");
  s.press(kEnter);
  const GameState& game = s.game();
  EXPECT_EQ(game.playerNames[1], "Speler 1");
  // Only trailing spaces go; the two leading ones stay.
  EXPECT_EQ(game.playerNames[2], "  abc");
  EXPECT_EQ(game.playerNames[3], "ABCDEFGHIJKLMNO");
  EXPECT_EQ(game.playerNames[4], "Speler 4");
}

TEST(PlayerNames, KeepCaseAndCp437Characters) {
  Scenario s;
  startGame(s, {"René de Wit"});
  // é is one byte in code page 437 but two in UTF-8, so the literal is converted before comparing.
  EXPECT_EQ(s.game().playerNames[1], cp437("René de Wit"));
}

TEST(PlayerNames, TwoPlayersAreAskedTwiceAndLaterEntriesKeepTheirValues) {
  Scenario s;
  // Set beforehand so that a kept value can be told from a default such as "Speler 3".
  s.game().playerNames[3] = "Old three";
  s.game().playerNames[4] = "Old four";
  s.type("1");
  s.type("2");
  s.press(kEnter);
  EXPECT_EQ(s.text(15, 20, 26), "Speler 2, wat is Uw naam? ");
  EXPECT_EQ(s.text(17, 5, 71), std::string(71, ' '));
  EXPECT_EQ(s.text(19, 5, 71), std::string(71, ' '));
  s.type("Bob");
  s.press(kEnter);
  EXPECT_TRUE(atThrowWait(s));
  EXPECT_EQ(s.game().playerNames[2], "Bob");
  EXPECT_EQ(s.game().playerNames[3], "Old three");
  EXPECT_EQ(s.game().playerNames[4], "Old four");
}

TEST(PlayerNames, EscapeWhileTypingTheThirdNameGoesBackToTheMainMenu) {
  Scenario s;
  s.type("1");
  s.type("4");
  s.type("Ann");
  s.press(kEnter);
  s.type("Bob");
  s.press(kEnter);
  s.type("Ca");
  s.press(kEsc);
  EXPECT_TRUE(atMainMenu(s));
  EXPECT_FALSE(s.screen().cursorVisible);
  s.press(kEnter);  // the menu works as before: Enter is refused
  EXPECT_TRUE(atMainMenu(s));
}

}  // namespace
}  // namespace torvak::testing
