/*
 * Runs a game as a cycle of phases held in the GameState: Starting, then Throwing and Scoring with
 * Holding between throws, then Ending, which hands over to the next player. For each step a driver
 * can ask waitAhead whether the players must act first, carry the step out, and call
 * moveToNextStep to go on. Only moveToNextStep and startNewGame change the state. No phase ends
 * the game, and turnNumber is not held against a limit here.
 */
#include "game/turn_rules.h"

#include <algorithm>

#include "game/throw_rules.h"

namespace torvak {
namespace {

// Players count from 1: with three players, 3 is followed by 1 and the turn number rises; a single
// player gets a new turn each time.
void passToNextPlayer(GameState& game) {
  if (++game.currentPlayer > game.playerCount) {
    game.currentPlayer = 1;
    ++game.turnNumber;
  }
}

}  // namespace

// Leaves the names, the player count and the held dice alone; the dice come free when
// moveToNextStep leaves Starting.
void startNewGame(GameState& game) {
  game.playerScore.fill(0);
  game.cardsCompleted.fill(0);
  for (auto& card : game.scoreCard) card.fill(0);
  game.turnNumber = 1;
  game.currentPlayer = 1;
  game.throwNumber = 1;
  game.phase = TurnPhase::Starting;
}

std::optional<GameWait> waitAhead(const GameState& game) {
  switch (game.phase) {
    case TurnPhase::Throwing:
      if (game.throwNumber == 1) return GameWait::FirstThrow;
      break;
    case TurnPhase::Scoring:
      // Has to be asked before applyScore: five fours on an open 20 need no lot, but once 20 is
      // struck the same dice would answer Lot.
      if (decideThrow(game).byLot) return GameWait::Lot;
      break;
    case TurnPhase::Holding:
      return GameWait::Hold;
    case TurnPhase::Ending:
      return GameWait::EndOfTurn;
    case TurnPhase::Starting:
      break;
  }
  return std::nullopt;
}

void moveToNextStep(GameState& game) {
  switch (game.phase) {
    case TurnPhase::Starting:
      game.diceHeld.fill(false);
      game.throwNumber = 1;
      game.phase = TurnPhase::Throwing;
      break;
    case TurnPhase::Throwing:
      game.phase = TurnPhase::Scoring;
      break;
    case TurnPhase::Scoring:
      // Throws 1 to 4 lead to Holding and throw 5 to Ending, so Holding can raise throwNumber
      // without passing the limit.
      game.phase = game.throwNumber < kThrowsPerTurn ? TurnPhase::Holding : TurnPhase::Ending;
      break;
    case TurnPhase::Holding:
      ++game.throwNumber;
      game.phase = TurnPhase::Throwing;
      break;
    case TurnPhase::Ending:
      passToNextPlayer(game);
      game.phase = TurnPhase::Starting;
      break;
  }
}

std::vector<PlayerScore> finalScores(const GameState& game) {
  std::vector<PlayerScore> scores;
  // Keeps the loop within the player slots whatever the count says; zero or less gives an empty
  // list.
  const int players = std::clamp(game.playerCount, 0, kMaxPlayers);
  for (int player = 1; player <= players; ++player) {
    scores.push_back({game.playerNames[player], game.playerScore[player]});
  }
  return scores;
}

}  // namespace torvak
