#pragma once

#include "frame/program.h"

namespace torvak {

// Start-up of the text screen: the display-kind test, the colour styles for that kind, a cleared
// screen and the first seeding of the dice.
void setUpDisplay(Program& program);

}  // namespace torvak
