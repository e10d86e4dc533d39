#pragma once

#include <functional>

#include "frame/program.h"
#include "game/game_state.h"

namespace torvak {

// Between two throws: the keys 1-5 hold and release dice until the player presses Enter.
// `holdsChanged` hears of every change, while the step waits on.
void holdDice(Program& program, GameState& game, const std::function<void()>& holdsChanged = {});

// "Vast" under die n's box when it is held, blanks when it is free.
void drawHoldLabel(Program& program, const GameState& game, int die);

}  // namespace torvak
