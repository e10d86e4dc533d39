#pragma once

#include "frame/program.h"
#include "game/game_state.h"

// The panel right of the card (rows 11-15 from column 54) where the turn's prompts stand.
namespace torvak {

void blankPanelRow(Program& program, int row);
// The current player's name centred on column 64.
void printPlayerNameInPanel(Program& program, const GameState& game, int row);

}  // namespace torvak
