#pragma once

#include "frame/program.h"
#include "game/game_state.h"

namespace torvak {

// Left column of die n's box (dice 1-5).
int dieColumn(int die);

// One throw of the dice that are not held: on throw 1 the player first presses Enter. Marks the
// throw on the bottom line, rattles and draws the new faces one tick apart.
void throwDice(Program& program, GameState& game, int throwNumber);

}  // namespace torvak
