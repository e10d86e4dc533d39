#pragma once

#include <string_view>

#include "frame/program.h"

namespace torvak {

// The speaker's operations with their failures sent to the error trap.
void sound(Program& program, double freqHz, double ticks);
void playMusic(Program& program, std::string_view text);

}  // namespace torvak
