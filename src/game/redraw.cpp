#include "game/redraw.h"

#include "game/dice.h"
#include "game/game_screen.h"
#include "game/holding.h"
#include "game/score_card.h"

namespace torvak {

void redrawGame(Program& program, const GameState& game) {
  drawGameScreen(program, game);
  showTurnNumber(program, game);
  showPlayerCard(program, game);
  // Before the first throw the throw itself draws the empty boxes over the last turn's dice.
  if (game.phase == TurnPhase::Starting ||
      (game.phase == TurnPhase::Throwing && game.throwNumber == 1)) {
    return;
  }
  for (int die = 1; die <= kDice; ++die) {
    drawDie(program, die, game.diceValues[die]);
    if (game.diceHeld[die]) drawHoldLabel(program, game, die);
  }
  // Throwing (a later throw) stands after the holding step of the throw before it.
  const int throwsMade = game.phase == TurnPhase::Ending     ? kThrowsPerTurn
                         : game.phase == TurnPhase::Throwing ? game.throwNumber - 1
                                                             : game.throwNumber;
  for (int throwNumber = 1; throwNumber <= throwsMade; ++throwNumber) {
    writeThrowMark(program, throwNumber);
  }
  // The first throw's prompt stays in the panel until scoring or holding replaces it.
  if (game.phase == TurnPhase::Scoring && game.throwNumber == 1) showThrowPrompt(program, game);
  program.console.setColours(7, 0);
}

}  // namespace torvak
