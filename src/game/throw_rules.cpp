/*
 * Works out what a throw does to the current player's card and score, with deciding kept apart
 * from changing. decideThrow and decideScore only read the state; applyScore then writes the
 * ScoreDecision, so the player and card must stay the same in between. A card cell is 0 while open
 * and holds its own number once struck, which lets cardSum yield both the points and the test for
 * a full card.
 */
#include "game/throw_rules.h"

#include <cassert>

namespace torvak {
namespace {

bool allDiceEqual(const GameState& game) {
  for (int die = 2; die <= kDice; ++die) {
    if (game.diceValues[die] != game.diceValues[1]) return false;
  }
  return true;
}

}  // namespace

int cardSum(const GameState& game, int player) {
  int sum = 0;
  for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
    sum += game.scoreCard[player][number];
  }
  return sum;
}

ThrowDecision decideThrow(const GameState& game) {
  ThrowDecision decision;
  for (int die = 1; die <= kDice; ++die) {
    assert(game.diceValues[die] >= 1 && game.diceValues[die] <= 6);
    decision.total += game.diceValues[die];
  }
  // Five threes total 15: with 15 still open it is struck as usual, with 15 already struck the lot
  // decides.
  decision.byLot = allDiceEqual(game) && game.scoreCard[game.currentPlayer][decision.total] != 0;
  return decision;
}

ScoreDecision decideScore(const GameState& game, int number) {
  assert(number >= kLowestNumber && number <= kHighestNumber);
  const int player = game.currentPlayer;
  ScoreDecision decision;
  decision.strikes = game.scoreCard[player][number] == 0;
  // With one full card, 440 struck and 15 thrown while open, sum becomes 455, cardsCompleted 2 and
  // score 455 + 455 = 910.
  const int sum = cardSum(game, player) + (decision.strikes ? number : 0);
  decision.fillsCard = sum == kFullCardSum;
  decision.cardsCompleted = game.cardsCompleted[player] + (decision.fillsCard ? 1 : 0);
  // A card filled by this throw counts once, through its sum.
  decision.score = game.cardsCompleted[player] * kFullCardSum + sum;
  return decision;
}

// Writes end values, not increments, so applying one decision twice changes nothing more. A filled
// card keeps its numbers here; while it stays full, decideScore would report fillsCard again.
void applyScore(GameState& game, int number, const ScoreDecision& decision) {
  const int player = game.currentPlayer;
  if (decision.strikes) game.scoreCard[player][number] = number;
  game.cardsCompleted[player] = decision.cardsCompleted;
  game.cardCompleted = decision.fillsCard;
  game.playerScore[player] = decision.score;
}

}  // namespace torvak
