/*
 * Compares the screen at the start of a game with its exact text and colours, and checks that a
 * new game clears what was left in the state. The tests go through the menu with startGame and
 * read the screen while the program waits for the first throw; the monochrome one goes on to hold
 * a die. Rows and columns count from 1, on 25 rows of 80 cells. An attribute byte has the
 * background in its high half and the text colour in its low half, so 0x2F is bright white on
 * green.
 */
#include <gtest/gtest.h>

#include "scenarios/game_scenario.h"

namespace torvak::testing {
namespace {

TEST(GameScreen, LayoutAfterTheNames) {
  Scenario s;
  // A long and a short name show the padding: the score panel fills names with dots to 17 cells,
  // so two follow the first name and sixteen follow Z.
  startGame(s, {"ABCDEFGHIJKLMNO", "Z"});
  const std::vector<std::pair<int, std::string>> rows = {
      {1, " ┌────────────────────────────────────────────┐  ╔══════════╗   ╔════════════╗  "},
      {2, " │              ABCDEFGHIJKLMNO               │  ║ Beurt  1 ║   ║   TORVAK   ║  "},
      {3, " │        **   5  **        **  18  **        │  ╚══════════╝   ╚════════════╝  "},
      {4, " │        **   6  **        **  19  **        │  ╔═══════════════════════════╗  "},
      {5, " │        **   7  **        **  20  **        │  ║   ABCDEFGHIJKLMNO..   0   ║  "},
      {6, " │        **   8  **        **  21  **        │  ║   Z................   0   ║  "},
      {7, " │        **   9  **        **  22  **        │  ║                           ║  "},
      {8, " │        **  10  **        **  23  **        │  ║                           ║  "},
      {9, " │        **  11  **        **  24  **        │  ╚═══════════════════════════╝  "},
      {10, " │        **  12  **        **  25  **        │  ╔═══════════════════════════╗  "},
      {11, " │        **  13  **        **  26  **        │  ║                           ║  "},
      {12, " │        **  14  **        **  27  **        │  ║      ABCDEFGHIJKLMNO      ║  "},
      {13, " │        **  15  **        **  28  **        │  ║                           ║  "},
      {14, " │        **  16  **        **  29  **        │  ║      [Enter] = Gooien     ║  "},
      {15, " │        **  17  **        **  30  **        │  ║                           ║  "},
      {16, " └────────────────────────────────────────────┘  ╚═══════════════════════════╝  "},
      {17, " ╔═══════════════════════════════════════════════════════════════════════════╗  "},
      {18, " ║                                                                           ║  "},
      {19, " ║---------------------------------------------------------------------------║  "},
      {20, " ║  ┌─────────┐    ┌─────────┐    ┌─────────┐    ┌─────────┐    ┌─────────┐  ║  "},
      {22, " ║  │         │    │         │    │         │    │         │    │         │  ║  "},
      {24, " ║  └─────────┘    └─────────┘    └─────────┘    └─────────┘    └─────────┘  ║  "},
      {25, " ╚═══════════════════════════════════════════════════════════════════════════╝  "},
  };
  // Each entry brings its own row number; 21 and 23 are not in the list and so are not compared.
  for (const auto& [row, text] : rows) EXPECT_EQ(s.row(row), text) << "row " << row;

  struct Colour {
    int row, column;
    std::uint8_t attribute;
    const char* what;
  };
  // Several of these cells are blank, such as (2, 9) in the name bar left of the name, so the text
  // comparison above says nothing about their colour.
  for (const Colour& c : {Colour{1, 2, 0x2F, "card frame"}, Colour{3, 11, 0x2F, "card number"},
                          Colour{2, 9, 0x0F, "name bar"}, Colour{2, 50, 0x3F, "turn box"},
                          Colour{2, 59, 0x3F, "turn number"}, Colour{2, 70, 0x3F, "title box"},
                          Colour{5, 54, 0x6F, "score panel"}, Colour{7, 60, 0x6F, "score panel"},
                          Colour{12, 60, 0x4F, "side panel"}, Colour{17, 2, 0x07, "lower frame"},
                          Colour{19, 40, 0x07, "dashes"}, Colour{18, 5, 0x0F, "hold labels"},
                          Colour{20, 5, 0x1F, "die box"}, Colour{1, 1, 0x0F, "outside"},
                          Colour{25, 80, 0x0F, "outside"}}) {
    EXPECT_EQ(s.attribute(c.row, c.column), c.attribute) << c.what;
  }
  EXPECT_FALSE(s.screen().cursorVisible);
}

TEST(GameScreen, MonochromeNameBarAndHoldLabelsAreBlackOnLightGrey) {
  Scenario s({.monochrome = true});
  startGame(s, {"Ann"});
  // The bar is 0x0F in colour and turns to reverse video here, while the card numbers lose their
  // green and become 0x0F.
  EXPECT_EQ(s.attribute(2, 9), 0x70);
  EXPECT_EQ(s.attribute(2, 23), 0x70);
  EXPECT_EQ(s.attribute(2, 50), 0x70);  // turn box: style 3
  EXPECT_EQ(s.attribute(3, 11), 0x0F);
  // Five of a kind could start a draw, and the game would then not reach the holding wait in which
  // "1" holds the first die.
  avoidFiveOfAKind(s);
  s.press(kEnter);
  s.type("1");
  // Eleven cells from column 5 are exactly the width of the first die's box.
  EXPECT_EQ(s.text(18, 5, 11), "    Vast   ");
  EXPECT_EQ(s.attribute(18, 5), 0x70);
}

TEST(GameScreen, ScoresAndCardsOfEveryPlayerStartClean) {
  Scenario s;
  GameState& game = s.game();
  // Leftovers are planted before the start, also for players 3 and 4, who take no part in this
  // game of two.
  game.playerScore[3] = 99;
  game.cardsCompleted[4] = 2;
  game.scoreCard[4][10] = 10;
  game.scoreCard[1][20] = 20;
  startGame(s, {"Ann", "Bob"});
  for (int player = 1; player <= 4; ++player) {
    EXPECT_EQ(game.playerScore[player], 0);
    EXPECT_EQ(game.cardsCompleted[player], 0);
    for (int n = 0; n <= 30; ++n) EXPECT_EQ(game.scoreCard[player][n], 0);
  }
  // Ann's 20 was struck in the old state; the stars show that her card is drawn after the
  // clearing.
  EXPECT_EQ(s.text(5, 29, 10), "**  20  **");
}

}  // namespace
}  // namespace torvak::testing
