/*
 * Plays a game from the first turn to the high scores. continueGame repeats step, which carries
 * out the phase in game.phase and then lets moveToNextStep choose the next, until the turn number
 * passes kTurns. All progress is in GameState, so a game can be taken up between any two steps. An
 * abandoned game leaves by exception and skips the result and the high scores.
 */
#include "game/driver.h"

#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/moment_scope.h"
#include "frame/screen_text.h"
#include "frame/seeding.h"
#include "frame/translated_text.h"
#include "game/dice.h"
#include "game/game_screen.h"
#include "game/holding.h"
#include "game/result.h"
#include "game/score_card.h"
#include "game/scoring.h"
#include "game/seat_rule.h"
#include "scores/high_scores.h"

namespace torvak {
namespace {

void startGame(Program& program, GameState& game) {
  program.console.setColours(15, 0);
  program.console.clearScreen();
  startNewGame(game);
  drawGameScreen(program, game);
}

void startTurn(Program& program, const GameState& game) {
  // With a fixed seed each call uses up one seed number, so adding or dropping a call changes the
  // dice of every later turn.
  reseedRandom(program);
  showTurnNumber(program, game);
  showPlayerCard(program, game);
}

void scoreAndRenewCard(Program& program, GameState& game) {
  scoreThrow(program, game);
  // scoreThrow has to run first, as this reads the flag for the card it has just scored.
  if (game.cardCompleted) startNewCard(program, game);
}

// Centred in the side panel, columns 54 to 74.
constexpr Message kPressAKey = screenText(21, "Druk op een toets");

// "Druk op een toets" at the end of a turn; Esc asks whether to break the game off.
void endTurn(Program& program) {
  Console& console = program.console;
  console.setColours(15, 0);
  // Blanks the full 11-column width of each die's box, two rows above its top edge.
  for (int die = 1; die <= kDice; ++die) console.printAt(18, dieColumn(die), spaces(11));
  setColourStyle(program, ColourStyleName::Frame);
  console.printAt(13, 54, centredInField(textOf(program, kPressAKey), 21));
  waitForAcceptedKey(program, anyKey, OnEscape::AskAbortGame);
  // Chosen again so that the blanks take the frame's colours whatever the wait left set.
  setColourStyle(program, ColourStyleName::Frame);
  console.printAt(13, 54, spaces(21));
  drawBottomLine(program);
}

// Carries out the step the phase names and moves the state on to the next one.
void step(Program& program, GameState& game, const GameListener& listener) {
  switch (game.phase) {
    case TurnPhase::Starting:
      startTurn(program, game);
      break;
    case TurnPhase::Throwing:
      throwDice(program, game, game.throwNumber);
      break;
    case TurnPhase::Scoring:
      scoreAndRenewCard(program, game);
      break;
    case TurnPhase::Holding:
      holdDice(program, game, [&] {
        if (listener.waiting) listener.waiting(game, GameWait::Hold);
      });
      break;
    case TurnPhase::Ending:
      endTurn(program);
      break;
  }
  // Reached only when the step returns; if the player abandons the game, the exception leaves the
  // phase as it was.
  moveToNextStep(game);
}

}  // namespace

void playGame(Program& program, GameState& game, HighScoreTable& highScores,
              const GameListener& listener) {
  startGame(program, game);
  continueGame(program, game, highScores, listener);
}

// Draws no full game screen itself: playGame does so through startGame, and a caller that resumes
// a game must have it on the screen already.
void continueGame(Program& program, GameState& game, HighScoreTable& highScores,
                  const GameListener& listener) {
  while (game.turnNumber <= kTurns) {
    // Worked out before the step changes the state, and renewed for every step. The destructor
    // puts the earlier moment back, also when an exception ends the game.
    const MomentScope moment(program, turnMoment(game, waitAhead(game)));
    if (listener.waiting) {
      // The listener hears of a wait before the step that enters it; a step without a wait ahead
      // is not reported.
      if (const auto wait = waitAhead(game)) listener.waiting(game, *wait);
    }
    step(program, game, listener);
  }
  showFinalResult(program, game);
  updateHighScores(program, highScores, finalScores(game), listener.scoreEntry);
  program.console.setColours(7, 0);
}

}  // namespace torvak
