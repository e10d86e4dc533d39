#pragma once

#include <vector>

#include "frame/program.h"
#include "game/game_state.h"
#include "scores/high_score_table.h"

namespace torvak {

// One whole game of 50 turns from the first throw, ending with the result and the high-score
// update.
void playGame(Program& program, GameState& game, HighScoreTable& highScores);

// Goes on with a game whose screen is drawn, from where its state stands (turn, player, throw and
// turn phase) to its end.
void continueGame(Program& program, GameState& game, HighScoreTable& highScores);

// The game's scores as the high-score table takes them, player 1 first.
std::vector<PlayerScore> finalScores(const GameState& game);

}  // namespace torvak
