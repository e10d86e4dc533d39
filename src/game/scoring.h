#pragma once

#include "frame/program.h"

namespace torvak {

// Scores the dice for the current player: runs the arrow down the card, strikes the total if it
// is open, and rewrites his score. `cardCompleted` becomes 1 when the card is now full.
void scoreThrow(Program& program, int& cardCompleted);

}  // namespace torvak
