#include "savegame/resumable_game.h"

#include "frame/abandon.h"
#include "game/driver.h"
#include "game/players.h"
#include "game/redraw.h"
#include "savegame/resume_question.h"
#include "savegame/saved_game_codec.h"
#include "savegame/saved_game_file.h"

namespace torvak {
namespace {

SavedGamePaths pathsFor(const Program& program) {
  return savedGamePaths(program.highScoreFile.parent_path());
}

// A file that holds no game is kept aside for a look, and never offered again.
bool loadSavedGame(const Program& program, const SavedGamePaths& paths, SavedGame& saved) {
  refreshFromStorage(program, paths.file);
  std::vector<std::uint8_t> bytes;
  switch (readSavedGameFile(paths.file, kSavedGameBytes, bytes)) {
    case SavedGameRead::Missing:
      return false;
    case SavedGameRead::Read:
      if (decodeSavedGame(bytes, saved) == SavedGameFault::None) return true;
      break;
    case SavedGameRead::Unreadable:
      break;
  }
  // A bad file that cannot be set aside is still not offered.
  static_cast<void>(setAsideSavedGame(paths));
  handToStorage(program, paths.file);
  handToStorage(program, paths.setAside);
  return false;
}

void removeSavedGame(const Program& program, const SavedGamePaths& paths) {
  // A game that cannot be removed is replaced by the next game's first save.
  static_cast<void>(removeSavedGame(paths));
  handToStorage(program, paths.file);
}

void saveGame(const Program& program, const SavedGamePaths& paths, const GameState& game,
              GameWait wait) {
  const SavedGame saved{game, wait, program.random.state(), program.reseedCount};
  // A save that cannot be written is skipped: the game goes on unsaved.
  static_cast<void>(writeSavedGameFile(paths, encodeSavedGame(saved)));
  handToStorage(program, paths.file);
}

void resume(Program& program, GameState& game, const SavedGame& saved) {
  game = saved.game;
  program.random.setState(saved.random);
  program.reseedCount = saved.reseedCount;
}

}  // namespace

void playResumableGame(Program& program, GameState& game, HighScoreTable& highScores) {
  const SavedGamePaths paths = pathsFor(program);
  // Held until the game ends, however it ends; a second program in this folder neither offers
  // this game nor saves its own over it.
  const SavedGameLock lock = SavedGameLock::take(paths.lock);
  bool resumed = false;
  SavedGame saved;
  if (lock.mayPlay() && loadSavedGame(program, paths, saved)) {
    switch (askResumeGame(program)) {
      case ResumeAnswer::Back:
        return;
      case ResumeAnswer::NewGame:
        removeSavedGame(program, paths);
        break;
      case ResumeAnswer::Resume:
        resume(program, game, saved);
        resumed = true;
        break;
    }
  }
  if (!resumed) {
    askPlayerCount(program, game);
    askPlayerNames(program, game);
  }

  GameListener listener;
  if (lock.mayPlay()) {
    listener.waiting = [&](const GameState& state, GameWait wait) {
      saveGame(program, paths, state, wait);
    };
    // Gone before the scores are entered, so that no later end of the program can enter them
    // twice.
    listener.decided = [&] { removeSavedGame(program, paths); };
  }
  try {
    if (resumed) {
      redrawGame(program, game);
      continueGame(program, game, highScores, listener);
    } else {
      playGame(program, game, highScores, listener);
    }
  } catch (const ReturnToMainMenu&) {
    if (lock.mayPlay()) removeSavedGame(program, paths);
    throw;
  }
}

}  // namespace torvak
