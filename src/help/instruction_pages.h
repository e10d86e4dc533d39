#pragma once

#include "frame/program.h"

namespace torvak {

inline constexpr int kInstructionPages = 4;

// Prints the lines of page 1..4 at their places in the current colours; draws nothing else.
void showInstructionPage(Program& program, int page);

}  // namespace torvak
