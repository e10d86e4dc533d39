#pragma once

#include "frame/colour_styles.h"
#include "frame/program.h"

namespace torvak {

// Makes the style's colours the current ones.
void setColourStyle(Program& program, ColourStyleName style);

}  // namespace torvak
