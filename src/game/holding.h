#pragma once

#include "frame/program.h"
#include "game/game_state.h"

namespace torvak {

// Between two throws: the keys 1-5 hold and release dice until the player presses Enter.
void holdDice(Program& program, GameState& game);

}  // namespace torvak
