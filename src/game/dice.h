#pragma once

#include "frame/program.h"
#include "game/game_state.h"

namespace torvak {

// Left column of die n's box (dice 1-5).
int dieColumn(int die);

// Die n's box with the pips of `value` (1-6).
void drawDie(Program& program, int die, int value);
// The side panel at the first throw of a turn: the player's name and "[Enter] = Gooien".
void showThrowPrompt(Program& program, const GameState& game);
// " * " under die n's box on the bottom line: throw n of the turn is made.
void writeThrowMark(Program& program, int throwNumber);

// One throw of the dice that are not held: on throw 1 the player first presses Enter. Marks the
// throw on the bottom line, rattles and draws the new faces one tick apart.
void throwDice(Program& program, GameState& game, int throwNumber);

}  // namespace torvak
