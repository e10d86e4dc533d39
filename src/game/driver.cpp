#include "console/cp437.h"
#include "frame/message_boxes.h"
#include "frame/services.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/holding.h"
#include "game/result.h"
#include "game/score_card.h"
#include "game/scoring.h"
#include "scores/high_scores.h"

namespace torvak {
namespace {

void startGame(Program& program) {
  GameState& game = program.game;
  program.console.setColours(15, 0);
  program.console.clearScreen();
  for (int player = 1; player <= kMaxPlayers; ++player) {
    game.playerScore[player] = 0;
    game.cardsCompleted[player] = 0;
  }
  drawGameScreen(program);
  for (auto& card : game.scoreCard) card.fill(0);
}

void throwAndScore(Program& program, int throwNumber) {
  GameState& game = program.game;
  game.throwNumber = throwNumber;
  throwDice(program, throwNumber);
  scoreThrow(program, game.cardCompleted);
  if (game.cardCompleted == 1) startNewCard(program);
}

// "Druk op een toets" at the end of a turn; Esc asks whether to break the game off.
void waitAtEndOfTurn(Program& program) {
  Console& console = program.console;
  setColourStyle(program, 1);
  console.printAt(13, 56, "Druk op een toets");
  console.emptyKeyQueue();
  while (isCharacter(console.waitForKey(), keycode::kEscape)) askAbortGame(program);
  setColourStyle(program, 1);
  console.printAt(13, 54, spaces(21));
}

void playTurn(Program& program) {
  GameState& game = program.game;
  Console& console = program.console;
  reseedRandom(program);
  setColourStyle(program, 3);
  console.printAt(2, 57, rightAligned(game.turnNumber, 3));
  showPlayerCard(program);
  game.diceHeld.fill(0);
  for (int throwNumber = 1; throwNumber <= 4; ++throwNumber) {
    throwAndScore(program, throwNumber);
    holdDice(program);
  }
  throwAndScore(program, 5);
  console.setColours(15, 0);
  for (int die = 1; die <= kDice; ++die) console.printAt(18, dieColumn(die), spaces(11));
  waitAtEndOfTurn(program);
  console.setColours(7, 0);
  console.printAt(25, 2, cp437("╚") + repeated(205, 75) + cp437("╝"));
}

}  // namespace

void playGame(Program& program) {
  GameState& game = program.game;
  startGame(program);
  for (game.turnNumber = 1; game.turnNumber <= kTurns; ++game.turnNumber) {
    for (game.currentPlayer = 1; game.currentPlayer <= game.playerCount; ++game.currentPlayer) {
      playTurn(program);
    }
  }
  showFinalResult(program);
  updateHighScores(program);
  program.console.setColours(7, 0);
}

}  // namespace torvak
