#pragma once

#include "frame/program.h"
#include "game/game_state.h"

// The game screen around the card: its frames and boxes, the turn box and the score panel.
namespace torvak {

// Clears the screen and draws the whole game screen with every player's name and score.
void drawGameScreen(Program& program, const GameState& game);
// The turn number in the turn box.
void showTurnNumber(Program& program, const GameState& game);
// A player's score in the score panel, in its colours.
void showPlayerScore(Program& program, int player, int score);
// The bottom line of the lower frame, which also wipes the throw marks on it.
void drawBottomLine(Program& program);

}  // namespace torvak
