#include "savegame/game_keeper.h"

#include "files/folder_entries.h"
#include "scores/high_scores.h"

namespace torvak {

using Why = KeepingTrouble::Why;

GameKeeper::GameKeeper(Program& program)
    : program_(program), paths_(savedGamePaths(program.highScoreFile.parent_path())) {
  if (!holdsRegularFile(program.highScoreFile)) {
    trouble_ = {Why::NoScoreFile};
    return;
  }
  // Held until the game ends, however it ends; a second program in this folder neither offers
  // this game nor saves its own over it.
  lock_ = SavedGameLock::take(paths_.lock);
  if (!lock_.mayPlay()) {
    trouble_ = {Why::OtherProgram};
    return;
  }
  lookAtSavedGame();
}

void GameKeeper::lookAtSavedGame() {
  refreshFromStorage(program_, paths_.file);
  std::vector<std::uint8_t> bytes;
  switch (readSavedGameFile(paths_.file, kSavedFileMostBytes, bytes)) {
    case SavedGameRead::Missing:
      mayWrite_ = true;
      return;
    case SavedGameRead::Unreadable:
      setAside();
      return;
    case SavedGameRead::Read:
      break;
  }
  SavedGame saved;
  ScoresToEnter entry;
  if (decodeSavedGame(bytes, saved) == SavedGameFault::None) {
    takeOver(bytes);
    if (!mayWrite_) return;
    offered_ = saved;
    lastSaved_ = bytes;
  } else if (decodeScoresToEnter(bytes, entry) == SavedGameFault::None) {
    takeOver(bytes);
    if (!mayWrite_) return;
    if (const int failure = enterScoresOnce(program_, entry)) {
      // Kept for a later program; nothing may be saved over it.
      mayWrite_ = false;
      trouble_ = {Why::ScoresWaiting, failure};
      return;
    }
    remove();
  } else {
    setAside();
  }
}

// Writing the file anew proves that this program can replace it, and so remove it once its game
// is over; the file is its own from then on.
void GameKeeper::takeOver(const std::vector<std::uint8_t>& bytes) {
  if (const int failure = write(bytes)) {
    trouble_ = {Why::NotTakenOver, failure};
  } else {
    mayWrite_ = true;
  }
}

// A file that holds no game is kept aside for a look, and never offered again. A bad file that
// cannot be set aside is still not offered, and the next save replaces it.
void GameKeeper::setAside() {
  static_cast<void>(removeTableFile(paths_));
  keptTable_ = false;
  static_cast<void>(setAsideSavedGame(paths_));
  static_cast<void>(handToStorage(program_, paths_.file));
  static_cast<void>(handToStorage(program_, paths_.setAside));
  mayWrite_ = true;
}

int GameKeeper::write(std::span<const std::uint8_t> bytes) {
  if (const int failure = writeSavedGameFile(paths_, bytes)) return failure;
  return handToStorage(program_, paths_.file);
}

void GameKeeper::remove() {
  // The table first: a secret is not left behind by a program ended in between.
  static_cast<void>(removeTableFile(paths_));
  keptTable_ = false;
  // One that cannot be removed is replaced by the next game's first save.
  static_cast<void>(removeSavedGame(paths_));
  static_cast<void>(handToStorage(program_, paths_.file));
  holdsGame_ = false;
  keptEntry_ = false;
}

// Once per game, beside its first save. A table that could not be kept costs only the devices'
// way back to the resumed game, whose table then has a new code.
void GameKeeper::keepTable() {
  keptTable_ = true;
  if (!program_.hostedTable.empty())
    static_cast<void>(writeTableFile(paths_, program_.hostedTable));
}

void GameKeeper::forgetOffered() {
  offered_.reset();
  remove();
}

void GameKeeper::save(const GameState& game, GameWait wait) {
  if (!mayWrite_) {
    tell(trouble_);
    return;
  }
  std::vector<std::uint8_t> bytes =
      encodeSavedGame({game, wait, program_.random.state(), program_.reseedCount});
  int failure = writeSavedGameFile(paths_, bytes);
  if (failure == 0) {
    holdsGame_ = true;
    lastSaved_ = std::move(bytes);
    failure = handToStorage(program_, paths_.file);
    if (!keptTable_) keepTable();
  }
  tell(failure == 0 ? KeepingTrouble{} : KeepingTrouble{Why::WriteFailed, failure});
}

ScoreEntryJournal GameKeeper::scoreEntry() {
  return {
      .keep =
          [this](const ScoresToEnter& entry) {
            keptEntry_ = false;
            // A game that was never saved leaves nothing behind to enter it twice.
            if (!holdsGame_) return 0;
            if (const int failure = write(encodeScoresToEnter(entry))) {
              tell({Why::ScoresNotEntered, failure});
              return failure;
            }
            keptEntry_ = true;
            return 0;
          },
      .done =
          [this](ScoreEntryOutcome outcome) {
            if (outcome == ScoreEntryOutcome::Entered) {
              if (keptEntry_) remove();
              tell({});
            } else if (keptEntry_ && outcome == ScoreEntryOutcome::NotEntered) {
              // Back to the game as it stood before its result, to be finished again.
              if (write(lastSaved_) == 0) {
                keptEntry_ = false;
                tell({});
              }
            }
          },
  };
}

void GameKeeper::brokenOff() {
  if (mayWrite_) remove();
  tell({});
}

void GameKeeper::tell(const KeepingTrouble& trouble) {
  if (told_ == trouble) return;
  told_ = trouble;
  if (program_.tellKeeping) program_.tellKeeping(noticeOf(trouble));
}

}  // namespace torvak
