#include "scores/high_scores.h"

#include <optional>

#include "frame/error_trap.h"
#include "frame/message_boxes.h"
#include "scores/high_score_codec.h"
#include "scores/high_score_display.h"
#include "scores/high_score_file.h"
#include "scores/high_score_ranking.h"

namespace torvak {
namespace {

// Opening the file is the existence test; the same descriptor then reads it, under the lock, so
// a file removed in between is still read as it was. Keys, resizes and signals are taken in
// while another game holds the file, so that the player can still end the program.
int readUnderLock(Program& program, FileLock lock, OpenFile& file, HighScoreBytes& bytes) {
  const LockWait wait{.whileWaiting = [&program] { program.console.takeInput(); }};
  const int failure = openLockedForReading(program.highScoreFile, lock, file, wait);
  if (failure != 0) return failure;
  // Brought up to date only now that the lock is held: another tab of the page may have written
  // it until then.
  refreshFromStorage(program, program.highScoreFile);
  return readHighScoreBytes(file, bytes);
}

// A failure of any step leaves the table as it was and sets fileError: a table that could not be
// read is never shown or written back.
void loadUnderLock(Program& program, HighScoreTable& table, FileLock lock, OpenFile& file,
                   HighScoreBytes& bytes) {
  FrameState& frame = program.frame;
  frame.fileError = 0;
  frame.lastErrorCode = 0;
  bytes.fill(0);
  if (const int failure = readUnderLock(program, lock, file, bytes)) {
    handleTrappedError(program, failure);
    frame.fileError = failure;
    return;
  }
  table = decodeHighScores(bytes);
}

// Writes the table and hands it to the page's storage; the last failure, as an error number.
int writeAndHandBack(Program& program, const HighScoreBytes& bytes, const OpenFile& loadedFrom,
                     ScoreEntryOutcome& outcome) {
  const int failure = writeHighScoreBytes(program.highScoreFile, bytes, &loadedFrom);
  const int handedBack = fileErrorNumber(handToStorage(program, program.highScoreFile));
  if (failure != 0) {
    HighScoreBytes now{};
    const bool unchanged = readHighScoreBytes(loadedFrom, now) == 0 && now != bytes;
    outcome = unchanged ? ScoreEntryOutcome::NotEntered : ScoreEntryOutcome::Unsure;
    return failure;
  }
  // The storage keeps a file whole or not at all: what it refused it still holds as it was.
  outcome = handedBack == 0 ? ScoreEntryOutcome::Entered : ScoreEntryOutcome::NotEntered;
  return handedBack;
}

}  // namespace

void loadHighScores(Program& program, HighScoreTable& table) {
  OpenFile file;
  HighScoreBytes bytes{};
  loadUnderLock(program, table, FileLock::Shared, file, bytes);
}

void updateHighScores(Program& program, HighScoreTable& table, std::span<const PlayerScore> results,
                      const ScoreEntryJournal& journal) {
  FrameState& frame = program.frame;
  std::optional<ScoreEntryOutcome> kept;
  {
    // Held from the load to the end of the save, so that games ending at the same moment in the
    // same folder enter their scores one after the other and none is overwritten.
    OpenFile lockedFile;
    HighScoreBytes before{};
    loadUnderLock(program, table, FileLock::Exclusive, lockedFile, before);
    if (frame.fileError == 0) {
      enterGameResults(table, results);
      const ScoresToEnter entry{{results.begin(), results.end()}, before, encodeHighScores(table)};
      frame.lastErrorCode = 0;
      // A game whose entry cannot be kept is not entered: the next program could not tell
      // whether it had been.
      int failure = journal.keep ? fileErrorNumber(journal.keep(entry)) : 0;
      if (failure == 0) {
        ScoreEntryOutcome outcome{};
        failure = writeAndHandBack(program, entry.after, lockedFile, outcome);
        if (journal.keep) kept = outcome;
      }
      if (failure != 0) handleTrappedError(program, failure);
      if (frame.lastErrorCode != 0) frame.fileError = frame.lastErrorCode;
    }
  }
  if (kept && journal.done) journal.done(*kept);
  // The lock is gone before the player is kept waiting for a key.
  if (frame.fileError != 0) {
    showDiskError(program);
  } else {
    showHighScores(program, table);
  }
}

int enterScoresOnce(Program& program, const ScoresToEnter& entry) {
  OpenFile lockedFile;
  HighScoreBytes now{};
  if (const int failure = readUnderLock(program, FileLock::Exclusive, lockedFile, now)) {
    return failure;
  }
  const std::optional<HighScoreBytes> bytes = bytesToEnter(now, entry);
  if (!bytes) return 0;
  ScoreEntryOutcome outcome{};
  return writeAndHandBack(program, *bytes, lockedFile, outcome);
}

}  // namespace torvak
