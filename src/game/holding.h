#pragma once

#include "frame/program.h"
#include "game/game_state.h"

namespace torvak {

// Between two throws: the keys 1-5 hold and release dice until the player presses Enter.
void holdDice(Program& program, GameState& game);

// "Vast" under die n's box when it is held, blanks when it is free.
void drawHoldLabel(Program& program, const GameState& game, int die);

}  // namespace torvak
