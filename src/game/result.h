#pragma once

#include "frame/program.h"

namespace torvak {

// The players ranked by score on the title screen; returns after a key.
void showFinalResult(Program& program);

}  // namespace torvak
