#pragma once

#include "frame/program.h"

namespace torvak {

// The tone with which every screen refuses a key.
void beep(Program& program);

}  // namespace torvak
