#pragma once

#include "frame/program.h"
#include "game/game_state.h"

namespace torvak {

// The players ranked by score on the title screen; returns after a key.
void showFinalResult(Program& program, const GameState& game);

}  // namespace torvak
