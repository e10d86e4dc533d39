#pragma once

#include "frame/program.h"
#include "frame/screen_save.h"

namespace torvak {

// "Spel afbreken? (J/N)": returns on N with the screen as it was; on J shows the title screen and
// abandons the game (does not return).
void askAbortGame(Program& program);
// Reports frame.fileError in a box, waits for a key and puts the screen back.
void showDiskError(Program& program);

}  // namespace torvak
