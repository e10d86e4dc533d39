#pragma once

#include <span>
#include <string>

#include "frame/key_wait.h"
#include "frame/program.h"
#include "frame/screen_save.h"

namespace torvak {

// A double-line box in the message colours from `row`, `column` down, `inside` columns between
// its edges: one row for each of `lines` (CP437), each centred, between the top and bottom edges.
void drawMessageBox(Program& program, int row, int column, int inside,
                    std::span<const std::string> lines);

enum class Answer { Yes, No, Escape };

// Waits for the yes or the no key of the program's language (J and N in Dutch) in either case;
// Escape gives Answer::Escape when `onEscape` accepts it. Every other key beeps.
Answer askYesOrNo(Program& program, OnEscape onEscape);

// "Spel afbreken? (J/N)": returns on no with the screen as it was; on yes shows the title screen
// and abandons the game (does not return).
void askAbortGame(Program& program);
// Reports frame.fileError in a box, waits for a key and puts the screen back.
void showDiskError(Program& program);

}  // namespace torvak
