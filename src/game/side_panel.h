#pragma once

#include <string_view>

#include "frame/program.h"
#include "game/game_state.h"

// The panel right of the card (rows 11-15 from column 54) where the turn's prompts stand.
namespace torvak {

void blankPanelRow(Program& program, int row);
// The current player's name centred on column 64.
void printPlayerNameInPanel(Program& program, const GameState& game, int row);
// A key and what it does ("[Enter] = Gooien"), CP437, in the 18 columns from column 57.
void printPanelKey(Program& program, int row, std::string_view text);

}  // namespace torvak
