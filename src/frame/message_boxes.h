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

SavedScreenState saveScreen(Program& program);
void restoreScreen(Program& program, const SavedScreenState& saved);

// "Spel afbreken? (J/N)": returns on N with the screen as it was; on J shows the title screen and
// abandons the game (does not return).
void askAbortGame(Program& program);
// Reports frame.fileError in a box, waits for a key and puts the screen back.
void showDiskError(Program& program);

}  // namespace torvak
