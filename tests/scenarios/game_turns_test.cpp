/*
 * Plays scripted games from the keyboard and checks how a turn ends: who throws next, which turn
 * number is shown, what is wiped from the screen and what follows turn 50. A turn runs from the
 * throw wait through five throws, with hold waits between them, to the end-of-turn wait, where one
 * more key passes it on. The tests read the screen by row, column and width, and the game state
 * where the screen does not tell enough.
 */
#include <gtest/gtest.h>

#include "frame/screen_text.h"
#include "game/score_card.h"
#include "game/throw_rules.h"
#include "scenarios/game_scenario.h"

namespace torvak::testing {
namespace {

// From the first throw's wait to the fourth holding step.
void toFourthHoldingStep(Scenario& s) {
  for (int i = 0; i < 4; ++i) {
    avoidFiveOfAKind(s);
    s.press(kEnter);
  }
  // A failed ASSERT here leaves only this helper, so the calling test still goes on.
  ASSERT_TRUE(atHoldWait(s));
}

TEST(Turns, PlayersTakeTurnsAndTheTurnNumberAdvancesAfterTheLast) {
  Scenario s;
  startGame(s, {"Ann", "Bob"});
  EXPECT_EQ(s.text(2, 57, 3), "  1");
  throwFiveTimes(s);
  const auto annCard = s.game().scoreCard[1];
  s.press(kEnter);
  ASSERT_TRUE(atThrowWait(s));
  EXPECT_EQ(s.text(2, 57, 3), "  1");
  // The name is centred in 32 columns as 14 + 3 + 15, the odd blank on the right. A three-letter
  // name thus starts at 9 + 14 = 23, where Ann is read below.
  EXPECT_EQ(s.text(2, 9, 32), std::string(14, ' ') + "Bob" + std::string(15, ' '));
  EXPECT_EQ(s.text(12, 63, 3), "Bob");
  for (int n = 5; n <= 30; ++n) EXPECT_EQ(s.text(cardRow(n), cardColumn(n), 10), openLook(n));
  throwFiveTimes(s);
  s.press(kEnter);
  EXPECT_EQ(s.text(2, 57, 3), "  2");
  EXPECT_EQ(s.text(2, 23, 3), "Ann");
  for (int n = 5; n <= 30; ++n) {
    // Bob's turn must leave Ann's card as it was; a nonzero entry is a struck number.
    EXPECT_EQ(s.text(cardRow(n), cardColumn(n), 10), annCard[n] ? struckLook(n) : openLook(n));
  }
}

TEST(Turns, OnePlayerGetsTheNextTurnNumberAfterFiveThrows) {
  Scenario s;
  startGame(s, {"Ann"});
  throwFiveTimes(s);
  s.press(kEnter);
  EXPECT_EQ(s.text(2, 57, 3), "  2");
  EXPECT_EQ(s.game().currentPlayer, 1);
}

TEST(Turns, EndOfTurnRemovesHoldLabelsPromptAndThrowMarks) {
  Scenario s;
  startGame(s, {"Ann"});
  toFourthHoldingStep(s);
  s.type("25");
  avoidFiveOfAKind(s);
  s.press(kEnter);
  ASSERT_TRUE(atEndOfTurn(s));
  EXPECT_EQ(s.attribute(13, 56), 0x4F);
  EXPECT_EQ(s.text(18, 2, 77), "║" + std::string(75, ' ') + "║");
  EXPECT_EQ(s.attribute(18, 20), 0x0F);
  for (int column : {10, 25, 40, 55, 70}) EXPECT_EQ(s.character(25, column), '*');
  s.clearTones();
  s.press(kF1);  // any key but Esc, silently
  EXPECT_TRUE(s.tones().empty());
  ASSERT_TRUE(atThrowWait(s));
  EXPECT_EQ(s.row(25),
            " ╚═══════════════════════════════════════════════════════════════════════════╝  ");
  EXPECT_EQ(s.attribute(25, 10), 0x07);
  EXPECT_EQ(s.text(13, 54, 21), std::string(21, ' '));
  EXPECT_EQ(s.game().diceHeld, (std::array<bool, 6>{false, false, false, false, false, false}));
}

TEST(Turns, KeysTypedDuringTheLastThrowDoNotEndTheTurn) {
  Scenario s;
  startGame(s, {"Ann"});
  toFourthHoldingStep(s);
  avoidFiveOfAKind(s);
  // Queued before the Enter that starts the throw. Four of the eight are Enter, and with one
  // player a single one taken at the end of the turn would make the turn number 2.
  for (int i = 0; i < 8; ++i) s.pressLater(0.5 + i, i % 2 ? kEnter : characterKey('x'));
  s.clearTones();
  s.press(kEnter);
  ASSERT_TRUE(atEndOfTurn(s));
  EXPECT_EQ(s.game().turnNumber, 1);
  EXPECT_EQ(beepsIn(s.tones()), 0);
}

TEST(Turns, AWholeGameEndsWithTheResult) {
  Scenario s;
  startGame(s, {"Ann"});
  for (int turn = 1; turn <= 50; ++turn) {
    ASSERT_TRUE(atThrowWait(s)) << turn;
    ASSERT_EQ(s.text(2, 57, 3), rightAligned(turn, 3));
    throwFiveTimes(s);
    ASSERT_TRUE(atEndOfTurn(s)) << turn;
    s.press(kEnter);
  }
  const GameState& game = s.game();
  const int score = game.playerScore[1];
  // A full card is worth 5 + 6 + ... + 30 = 26 * 35 / 2 = 455, so two full cards and a third with
  // only 20 struck make 930.
  EXPECT_EQ(score, game.cardsCompleted[1] * 455 + cardSum(game, 1));
  EXPECT_GT(score, 0);
  EXPECT_EQ(s.text(12, 37, 7), "UITSLAG");
  EXPECT_EQ(s.text(15, 25, 3), " 1.");
  EXPECT_EQ(s.text(15, 30, 3), "Ann");
  EXPECT_EQ(s.text(15, 47, 7), rightAligned(score, 7));
  EXPECT_EQ(s.text(21, 32, 17), "Druk op een toets");
  EXPECT_EQ(s.text(16, 5, 71), std::string(71, ' '));
  s.press(kEsc);  // like any other key: no question
  EXPECT_FALSE(askingToAbort(s));
  EXPECT_NE(s.text(12, 37, 7), "UITSLAG");
}

}  // namespace
}  // namespace torvak::testing
