#pragma once

#include "frame/program.h"

namespace torvak {

// Seeds the dice: from the time of day, or from the fixed seed and the number of earlier
// seedings.
void reseedRandom(Program& program);

}  // namespace torvak
