#pragma once

#include "frame/program.h"

namespace torvak {

void askPlayerCount(Program& program);
void askPlayerNames(Program& program);
// One whole game of 50 turns, ending with the result and the high-score update.
void playGame(Program& program);

}  // namespace torvak
