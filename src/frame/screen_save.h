#pragma once

#include "frame/program.h"

namespace torvak {

// What saveScreen reports and restoreScreen takes back, in this order.
struct SavedScreenState {
  int cursorRow = 1;
  int cursorColumn = 1;
  int background = 0;
  int foreground = 7;
};

// Copies the cells into frame.screenBuffer.
SavedScreenState saveScreen(Program& program);
void restoreScreen(Program& program, const SavedScreenState& saved);

}  // namespace torvak
