#pragma once

#include <span>
#include <string_view>

#include "frame/key_wait.h"
#include "frame/program.h"
#include "frame/screen_save.h"

namespace torvak {

// A box of UTF-8 box-drawing lines in the message colours, from `row`, `column` down.
void drawMessageBox(Program& program, int row, int column, std::span<const std::string_view> lines);
// Waits for J or N in either case and returns it in capitals; Escape gives 0 when `onEscape`
// accepts it.
char askYesOrNo(Program& program, OnEscape onEscape);

// "Spel afbreken? (J/N)": returns on N with the screen as it was; on J shows the title screen and
// abandons the game (does not return).
void askAbortGame(Program& program);
// Reports frame.fileError in a box, waits for a key and puts the screen back.
void showDiskError(Program& program);

}  // namespace torvak
