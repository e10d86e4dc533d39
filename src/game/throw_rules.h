#pragma once

#include "game/game_state.h"

// What a throw does to the current player's card and score, decided from the game state alone;
// the animations only show it.
namespace torvak {

// Sum of the struck numbers on a player's current card; 455 when it is full.
int cardSum(const GameState& game, int player);

struct ThrowDecision {
  int total = 0;       // the five dice added up, 5 to 30
  bool byLot = false;  // five equal dice on a struck total: a lot over the open numbers decides
};

ThrowDecision decideThrow(const GameState& game);

struct ScoreDecision {
  bool strikes = false;  // the number is open and gets struck
  bool fillsCard = false;
  int cardsCompleted = 0;  // the player's full cards after this throw
  int score = 0;           // the player's score after this throw
};

// What happens when `number` is the current player's number for this throw.
ScoreDecision decideScore(const GameState& game, int number);

// Carries out a decision on the state: strikes the number and sets the cards and the score.
void applyScore(GameState& game, int number, const ScoreDecision& decision);

}  // namespace torvak
