#include "scores/high_scores.h"

// Placeholder until the high-score file lands: there is never a file.
namespace torvak {

void loadHighScores(Program& program) {
  program.frame.fileError = error::kFileNotFound;
}
void showHighScores(Program&) {}
void updateHighScores(Program&) {}

}  // namespace torvak
