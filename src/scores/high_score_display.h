#pragma once

#include "frame/program.h"
#include "scores/high_score_table.h"

namespace torvak {

// Shows the table inside the title frame and waits for a key.
void showHighScores(Program& program, const HighScoreTable& table);

}  // namespace torvak
