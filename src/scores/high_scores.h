#pragma once

#include <functional>
#include <span>

#include "frame/program.h"
#include "scores/high_score_table.h"
#include "scores/score_entry.h"

namespace torvak {

// What the file holds once a game's scores were to go in.
enum class ScoreEntryOutcome {
  Entered,     // the new table, written and flushed
  NotEntered,  // the table as it was: the write failed before it changed the file
  Unsure,      // a write that failed part way: the kept entry decides later
};

// Lets whoever keeps the game that ended see its scores go in, so that they go in exactly once,
// even when the program ends half way.
struct ScoreEntryJournal {
  // Under the file's lock, just before it is written: keep `entry` where the next program finds
  // it. 0, or the errno that kept it from being kept, and then the file is not written.
  std::function<int(const ScoresToEnter& entry)> keep;
  // After the lock is let go, when `keep` had kept the entry.
  std::function<void(ScoreEntryOutcome outcome)> done;
};

// Reads TORVAK.HS into `table`; sets frame.fileError (and leaves `table` as it was) on a failure.
void loadHighScores(Program& program, HighScoreTable& table);
// Enters a finished game's scores, writes the table back and shows it (or the disk-error box).
void updateHighScores(Program& program, HighScoreTable& table, std::span<const PlayerScore> results,
                      const ScoreEntryJournal& journal = {});
// Finishes an entry that a program ended in: writes the scores unless the file holds them
// already. Nothing is shown. 0 or an error number.
[[nodiscard]] int enterScoresOnce(Program& program, const ScoresToEnter& entry);

}  // namespace torvak
