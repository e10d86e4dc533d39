#pragma once

#include <span>

#include "frame/program.h"
#include "scores/high_score_table.h"

namespace torvak {

// Reads TORVAK.HS into `table`; sets frame.fileError (and leaves `table` as it was) on a failure.
void loadHighScores(Program& program, HighScoreTable& table);
// Enters a finished game's scores, writes the table back and shows it (or the disk-error box).
void updateHighScores(Program& program, HighScoreTable& table,
                      std::span<const PlayerScore> results);

}  // namespace torvak
