#pragma once

#include "frame/program.h"
#include "game/game_state.h"

namespace torvak {

// Five equal dice on a struck total: a highlight flickers over the current player's open
// numbers until he presses Enter. Returns the open number it stopped on.
int chooseByLot(Program& program, const GameState& game);

}  // namespace torvak
