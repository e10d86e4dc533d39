#pragma once

#include "frame/program.h"
#include "game/game_state.h"
#include "scores/high_score_table.h"

namespace torvak {

// Menu choice 1: a game that is saved to TORVAK.SAV at every wait. A valid saved game that no
// other program plays, and that this one can replace, is offered first; otherwise the players
// are asked as for any new game. The saved game goes when the game ends by choice (its scores
// entered, or broken off with J) and stays when the program is ended under it.
void playResumableGame(Program& program, GameState& game, HighScoreTable& highScores);

}  // namespace torvak
