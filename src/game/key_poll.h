#pragma once

#include "frame/program.h"

namespace torvak {

// Reads one waiting key, if any, during an animation: Esc asks whether to break the game off,
// any other key is dropped.
void pollForEscape(Program& program);

}  // namespace torvak
