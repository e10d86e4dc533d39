#pragma once

#include "frame/program.h"
#include "game/game_state.h"

namespace torvak {

// Scores the dice for the current player: runs the arrow down the card, strikes the total if it
// is open, and rewrites his score. game.cardCompleted tells whether the card is now full.
void scoreThrow(Program& program, GameState& game);

}  // namespace torvak
