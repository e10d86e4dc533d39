#pragma once

#include "frame/program.h"
#include "game/game_state.h"

namespace torvak {

// "Kies het aantal spelers": 1-4; Esc goes back to the main menu.
void askPlayerCount(Program& program, GameState& game);
// One name per player in the line editor; an empty name becomes "Speler n".
void askPlayerNames(Program& program, GameState& game);

}  // namespace torvak
