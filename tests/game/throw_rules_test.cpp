/*
 * Checks the scoring rules on plain GameState values, without a screen. decideThrow gives the
 * dice's total and whether the lot must decide, decideScore works out what a number earns, and
 * applyScore writes that decision into the state. Each state comes from withDice, which makes
 * player 2 the current player.
 */
#include "game/throw_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace torvak {
namespace {

// `dice` counts from 0 but the game's dice from 1, hence the shift by one. `struck` and
// `cardsCompleted` apply to player 2's card only.
GameState withDice(std::array<int, 5> dice, const std::vector<int>& struck = {},
                   int cardsCompleted = 0) {
  GameState game;
  game.currentPlayer = 2;
  for (int die = 1; die <= kDice; ++die) game.diceValues[die] = dice[die - 1];
  for (int number : struck) game.scoreCard[2][number] = number;
  game.cardsCompleted[2] = cardsCompleted;
  return game;
}

// Every number but `open` struck.
std::vector<int> allBut(int open) {
  std::vector<int> numbers;
  for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
    if (n != open) numbers.push_back(n);
  }
  return numbers;
}

TEST(ThrowRules, TheTotalDecidesUnlessFiveEqualDiceFallOnAStruckNumber) {
  struct Case {
    const char* what;
    GameState game;
    ThrowDecision expected;
  };
  // Expected values are the total and `byLot`. Four threes and a four make 16, which is struck,
  // yet the lot stays out because the dice are not all equal.
  const Case cases[] = {
      {"open total", withDice({1, 2, 3, 4, 5}), {15, false}},
      {"struck total", withDice({1, 2, 3, 4, 5}, {15}), {15, false}},
      {"five equal, open", withDice({6, 6, 6, 6, 6}), {30, false}},
      {"five equal, struck", withDice({6, 6, 6, 6, 6}, {30}), {30, true}},
      {"five ones, struck", withDice({1, 1, 1, 1, 1}, {5}), {5, true}},
      {"four equal, struck", withDice({3, 3, 3, 3, 4}, {16}), {16, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ThrowDecision decision = decideThrow(c.game);
    EXPECT_EQ(decision.total, c.expected.total);
    EXPECT_EQ(decision.byLot, c.expected.byLot);
  }
}

TEST(ThrowRules, AnOpenNumberIsStruckAndAFullCardCountsOnceInTheScore) {
  struct Case {
    const char* what;
    GameState game;
    int number;
    ScoreDecision expected;
  };
  // Expected values are `strikes`, `fillsCard`, `cardsCompleted` and `score`. A full card is worth
  // 5 + 6 + ... + 30 = 455, so two earlier cards plus 7 and 15 give 910 + 22 = 932. When 15 fills
  // the card, that card counts once, as a completed one: 2 * 455 = 910. With only 30 open the card
  // is worth 455 - 30 = 425.
  const Case cases[] = {
      {"first strike", withDice({1, 2, 3, 4, 5}), 15, {true, false, 0, 15}},
      {"already struck earns nothing",
       withDice({1, 2, 3, 4, 5}, {15, 20}),
       15,
       {false, false, 0, 35}},
      {"earlier full cards count 455 each",
       withDice({1, 2, 3, 4, 5}, {7}, 2),
       15,
       {true, false, 2, 2 * 455 + 22}},
      {"the last open number fills the card",
       withDice({1, 2, 3, 4, 5}, allBut(15), 1),
       15,
       {true, true, 2, 455 + 455}},
      {"a struck number on a nearly full card",
       withDice({1, 2, 3, 4, 5}, allBut(30)),
       15,
       {false, false, 0, 425}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScoreDecision decision = decideScore(c.game, c.number);
    EXPECT_EQ(decision.strikes, c.expected.strikes);
    EXPECT_EQ(decision.fillsCard, c.expected.fillsCard);
    EXPECT_EQ(decision.cardsCompleted, c.expected.cardsCompleted);
    EXPECT_EQ(decision.score, c.expected.score);
  }
}

TEST(ThrowRules, ApplyingADecisionChangesOnlyTheCurrentPlayer) {
  GameState game = withDice({1, 2, 3, 4, 5}, allBut(15), 1);
  // An arbitrary score for the other player, which must survive the call.
  game.playerScore[1] = 77;
  applyScore(game, 15, decideScore(game, 15));
  EXPECT_EQ(game.scoreCard[2][15], 15);
  EXPECT_EQ(game.cardsCompleted[2], 2);
  // One earlier full card and the one just filled: 455 + 455.
  EXPECT_EQ(game.playerScore[2], 910);
  EXPECT_TRUE(game.cardCompleted);
  EXPECT_EQ(game.playerScore[1], 77);
}

}  // namespace
}  // namespace torvak
