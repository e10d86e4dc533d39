#include "game/driver.h"

#include <algorithm>

#include "console/cp437.h"
#include "frame/key_wait.h"
#include "frame/services.h"
#include "game/dice.h"
#include "game/holding.h"
#include "game/result.h"
#include "game/score_card.h"
#include "game/scoring.h"
#include "game/throw_rules.h"
#include "scores/high_scores.h"

namespace torvak {
namespace {

void startGame(Program& program, GameState& game) {
  program.console.setColours(15, 0);
  program.console.clearScreen();
  for (int player = 1; player <= kMaxPlayers; ++player) {
    game.playerScore[player] = 0;
    game.cardsCompleted[player] = 0;
  }
  drawGameScreen(program, game);
  for (auto& card : game.scoreCard) card.fill(0);
  game.turnNumber = 1;
  game.currentPlayer = 1;
  game.throwNumber = 1;
  game.phase = TurnPhase::Starting;
}

void startTurn(Program& program, GameState& game) {
  reseedRandom(program);
  showTurnNumber(program, game);
  showPlayerCard(program, game);
  game.diceHeld.fill(false);
  game.throwNumber = 1;
}

void scoreAndRenewCard(Program& program, GameState& game) {
  scoreThrow(program, game);
  if (game.cardCompleted) startNewCard(program, game);
}

// "Druk op een toets" at the end of a turn; Esc asks whether to break the game off.
void endTurn(Program& program) {
  Console& console = program.console;
  console.setColours(15, 0);
  for (int die = 1; die <= kDice; ++die) console.printAt(18, dieColumn(die), spaces(11));
  setColourStyle(program, 1);
  console.printAt(13, 56, "Druk op een toets");
  waitForAcceptedKey(program, anyKey, OnEscape::AskAbortGame);
  setColourStyle(program, 1);
  console.printAt(13, 54, spaces(21));
  console.setColours(7, 0);
  console.printAt(25, 2, cp437("╚") + repeated(205, 75) + cp437("╝"));
}

void passToNextPlayer(GameState& game) {
  if (++game.currentPlayer > game.playerCount) {
    game.currentPlayer = 1;
    ++game.turnNumber;
  }
  game.phase = TurnPhase::Starting;
}

// Carries out the step the phase names and moves the state on to the next one.
void step(Program& program, GameState& game, const GameListener& listener) {
  switch (game.phase) {
    case TurnPhase::Starting:
      startTurn(program, game);
      game.phase = TurnPhase::Throwing;
      break;
    case TurnPhase::Throwing:
      throwDice(program, game, game.throwNumber);
      game.phase = TurnPhase::Scoring;
      break;
    case TurnPhase::Scoring:
      scoreAndRenewCard(program, game);
      game.phase = game.throwNumber < kThrowsPerTurn ? TurnPhase::Holding : TurnPhase::Ending;
      break;
    case TurnPhase::Holding:
      holdDice(program, game, [&] {
        if (listener.waiting) listener.waiting(game, GameWait::Hold);
      });
      ++game.throwNumber;
      game.phase = TurnPhase::Throwing;
      break;
    case TurnPhase::Ending:
      endTurn(program);
      passToNextPlayer(game);
      break;
  }
}

}  // namespace

std::optional<GameWait> waitAhead(const GameState& game) {
  switch (game.phase) {
    case TurnPhase::Throwing:
      if (game.throwNumber == 1) return GameWait::FirstThrow;
      break;
    case TurnPhase::Scoring:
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

void playGame(Program& program, GameState& game, HighScoreTable& highScores,
              const GameListener& listener) {
  startGame(program, game);
  continueGame(program, game, highScores, listener);
}

void continueGame(Program& program, GameState& game, HighScoreTable& highScores,
                  const GameListener& listener) {
  while (game.turnNumber <= kTurns) {
    if (listener.waiting) {
      if (const auto wait = waitAhead(game)) listener.waiting(game, *wait);
    }
    step(program, game, listener);
  }
  showFinalResult(program, game);
  updateHighScores(program, highScores, finalScores(game), listener.scoreEntry);
  program.console.setColours(7, 0);
}

std::vector<PlayerScore> finalScores(const GameState& game) {
  std::vector<PlayerScore> scores;
  const int players = std::clamp(game.playerCount, 0, kMaxPlayers);
  for (int player = 1; player <= players; ++player) {
    scores.push_back({game.playerNames[player], game.playerScore[player]});
  }
  return scores;
}

}  // namespace torvak
