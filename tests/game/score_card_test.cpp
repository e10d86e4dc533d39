/*
 * Checks the score card's layout, its two looks for a number, and the drawing of names and cards.
 * The layout functions are called directly; the others run on a DirectFrame with a prepared
 * GameState, and the tests read the text back from the screen. drawGameScreen comes first in each
 * of those, then showPlayerCard puts the current player's card on it.
 */
#include "game/score_card.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/direct_frame.h"
#include "game/dice.h"
#include "game/game_screen.h"

namespace torvak::testing {
namespace {

TEST(ScoreCard, NumbersStandInTwoColumnsOfThirteen) {
  struct Case {
    int number, row, column, arrowColumn;
  };
  // Numbers 5 to 17 stand in the left column at row number - 2, and 18 to 30 in the right one at
  // row number - 15, so 17 is on row 15 and 18 is back on row 3.
  for (const Case& c : {Case{5, 3, 11, 23}, Case{12, 10, 11, 23}, Case{17, 15, 11, 23},
                        Case{18, 3, 29, 26}, Case{30, 15, 29, 26}}) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(cardRow(c.number), c.row);
    EXPECT_EQ(cardColumn(c.number), c.column);
    EXPECT_EQ(arrowColumn(c.number), c.arrowColumn);
  }
}

TEST(ScoreCard, OpenAndStruckLooks) {
  // Both looks are ten characters wide, so one drawn over the other covers it completely.
  EXPECT_EQ(openLook(5), "**   5  **");
  EXPECT_EQ(openLook(17), "**  17  **");
  EXPECT_EQ(struckLook(5), "     5    ");
  EXPECT_EQ(struckLook(30), "    30    ");
}

// The name bar centres on column 24 rounding left, the side panel on column 64 rounding right.
TEST(ScoreCard, NamesCentredInNameBarAndSidePanel) {
  struct Case {
    std::string name;
    int nameBarColumn;
    int panelColumn;
  };
  // The expected columns fit 24 - (length - 1) / 2 in the bar and 64 - length / 2 in the panel, in
  // whole numbers: "Anna" gives 23 and 62.
  for (const Case& c :
       {Case{"A", 24, 64}, Case{"Bo", 24, 63}, Case{"Ann", 23, 63}, Case{"Anna", 23, 62},
        Case{"Speler 1", 21, 60}, Case{"ABCDEFGHIJKLMNO", 17, 57}}) {
    SCOPED_TRACE(c.name);
    DirectFrame d;
    GameState game;
    game.playerCount = 1;
    game.currentPlayer = 1;
    game.playerNames[1] = c.name;
    d.run([&game](Program& program) {
      drawGameScreen(program, game);
      showPlayerCard(program, game);
      throwDice(program, game, 1);  // stops at its wait for Enter, the name in the panel
    });
    const int length = static_cast<int>(c.name.size());
    EXPECT_EQ(d.text(2, c.nameBarColumn, length), c.name);
    EXPECT_EQ(d.text(2, c.nameBarColumn - 1, 1), " ");
    EXPECT_EQ(d.text(12, c.panelColumn, length), c.name);
    EXPECT_EQ(d.text(12, c.panelColumn - 1, 1), " ");
  }
}

TEST(ScoreCard, ShowPlayerCardShowsStruckAndOpenNumbers) {
  DirectFrame d;
  GameState game;
  game.playerCount = 2;
  game.currentPlayer = 2;
  game.playerNames[2] = "Bob";
  // A struck number is stored as itself at its own index; 0 means open.
  game.scoreCard[2][5] = 5;
  game.scoreCard[2][30] = 30;
  game.scoreCard[1][6] = 6;  // another player's card is not shown
  drawGameScreen(d.program, game);
  showPlayerCard(d.program, game);
  EXPECT_EQ(d.text(3, 11, 10), "     5    ");
  EXPECT_EQ(d.text(15, 29, 10), "    30    ");
  EXPECT_EQ(d.text(4, 11, 10), "**   6  **");
  // Column 16 holds the digit 5, the sixth character of the text that starts in column 11.
  EXPECT_EQ(d.screen().at(3, 16).attr, 0x2F);
}

TEST(ScoreCard, StartNewCardOpensOnlyTheCurrentCard) {
  DirectFrame d;
  GameState game;
  game.playerCount = 2;
  game.currentPlayer = 1;
  game.playerNames = {"", "Ann", "Bob"};
  // Both cards start full, so that clearing the wrong one would be noticed.
  for (int n = 5; n <= 30; ++n) game.scoreCard[1][n] = game.scoreCard[2][n] = n;
  game.playerScore[1] = 455;
  game.cardsCompleted[1] = 1;
  drawGameScreen(d.program, game);
  showPlayerCard(d.program, game);
  startNewCard(d.program, game);
  for (int n = 5; n <= 30; ++n) {
    EXPECT_EQ(game.scoreCard[1][n], 0);
    EXPECT_EQ(game.scoreCard[2][n], n);
    EXPECT_EQ(d.text(cardRow(n), cardColumn(n), 10), openLook(n));
  }
  EXPECT_EQ(d.text(2, 23, 3), "Ann");
  // Only the strikes go; the score and the count of full cards carry over to the new card.
  EXPECT_EQ(game.playerScore[1], 455);
  EXPECT_EQ(game.cardsCompleted[1], 1);
}

}  // namespace
}  // namespace torvak::testing
