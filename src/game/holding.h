#pragma once

#include "frame/program.h"

namespace torvak {

// Between two throws: the keys 1-5 hold and release dice until the player presses Enter.
void holdDice(Program& program);

}  // namespace torvak
