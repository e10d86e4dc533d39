#include "scores/high_scores.h"

#include "frame/error_trap.h"
#include "frame/message_boxes.h"
#include "scores/high_score_codec.h"
#include "scores/high_score_display.h"
#include "scores/high_score_file.h"
#include "scores/high_score_ranking.h"

namespace torvak {
namespace {

// Opening the file is the existence test; the same descriptor then reads it, under the lock, so
// a file removed in between is still read as it was. A failure of any step leaves the table as
// it was and sets fileError: a table that could not be read is never shown or written back.
void loadUnderLock(Program& program, HighScoreTable& table, FileLock lock, OpenFile& file) {
  FrameState& frame = program.frame;
  frame.fileError = 0;
  frame.lastErrorCode = 0;
  HighScoreBytes bytes{};
  refreshFromStorage(program, program.highScoreFile);
  // Keys, resizes and signals are taken in while another game holds the file, so that the
  // player can still end the program.
  const LockWait wait{.whileWaiting = [&program] { program.console.takeInput(); }};
  int failure = openLockedForReading(program.highScoreFile, lock, file, wait);
  if (failure == 0) failure = readHighScoreBytes(file, bytes);
  if (failure != 0) {
    handleTrappedError(program, failure);
    frame.fileError = failure;
    return;
  }
  table = decodeHighScores(bytes);
}

}  // namespace

void loadHighScores(Program& program, HighScoreTable& table) {
  OpenFile file;
  loadUnderLock(program, table, FileLock::Shared, file);
}

void updateHighScores(Program& program, HighScoreTable& table,
                      std::span<const PlayerScore> results) {
  FrameState& frame = program.frame;
  {
    // Held from the load to the end of the save, so that games ending at the same moment in the
    // same folder enter their scores one after the other and none is overwritten.
    OpenFile lockedFile;
    loadUnderLock(program, table, FileLock::Exclusive, lockedFile);
    if (frame.fileError == 0) {
      enterGameResults(table, results);
      frame.lastErrorCode = 0;
      const int failure =
          writeHighScoreBytes(program.highScoreFile, encodeHighScores(table), &lockedFile);
      handToStorage(program, program.highScoreFile);
      if (failure != 0) handleTrappedError(program, failure);
      if (frame.lastErrorCode != 0) frame.fileError = frame.lastErrorCode;
    }
  }
  // The lock is gone before the player is kept waiting for a key.
  if (frame.fileError != 0) {
    showDiskError(program);
  } else {
    showHighScores(program, table);
  }
}

}  // namespace torvak
