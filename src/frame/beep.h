#pragma once

#include "frame/program.h"

namespace torvak {

// The tone with which every screen refuses a key.
inline constexpr double kBeepHz = 200;
inline constexpr double kBeepTicks = 2;
void beep(Program& program);

}  // namespace torvak
