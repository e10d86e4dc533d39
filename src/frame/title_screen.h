#pragma once

#include "frame/program.h"

namespace torvak {

void showTitleScreen(Program& program);
// Clears the screen and draws the shaded double-line frame (rows 1-24).
void drawScreenFrame(Program& program);
void drawBanner(Program& program);
void drawFooter(Program& program);

}  // namespace torvak
