#pragma once

#include "frame/program.h"

namespace torvak {

// Reads TORVAK.HS into program.highScores; sets frame.fileError.
void loadHighScores(Program& program);
// Shows the table inside the title frame and waits for a key.
void showHighScores(Program& program);
// Enters the finished game's scores, writes the table back and shows it (or the disk-error box).
void updateHighScores(Program& program);

}  // namespace torvak
