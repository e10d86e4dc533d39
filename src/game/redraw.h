#pragma once

#include "frame/program.h"
#include "game/game_state.h"

namespace torvak {

// The whole game screen as it stands when the game reaches the step its state names (card,
// scores, turn, dice, hold labels, throw marks, side panel), so that the game can go on from a
// state it was saved in.
void redrawGame(Program& program, const GameState& game);

}  // namespace torvak
