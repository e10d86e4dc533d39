#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frame/program.h"
#include "game/driver.h"
#include "game/game_state.h"
#include "savegame/keeping_trouble.h"
#include "savegame/saved_game_codec.h"
#include "savegame/saved_game_file.h"

namespace torvak {

// Keeps the game of one menu choice 1 in TORVAK.SAV, so that it outlives the program and its
// result goes into TORVAK.HS exactly once. Games are kept only beside the scores, and only by
// the program that holds the folder's lock and can replace the saved game it finds there:
// another's game is neither offered nor overwritten, nor are its scores entered.
class GameKeeper {
 public:
  // Takes the lock and looks at the saved game: a game to go on with is offered; the scores of
  // a game that ended under a program are entered, unless TORVAK.HS holds them already; a file
  // that holds neither is set aside as TORVAK.SAV.bad.
  explicit GameKeeper(Program& program);
  GameKeeper(const GameKeeper&) = delete;
  GameKeeper& operator=(const GameKeeper&) = delete;

  const std::optional<SavedGame>& offered() const { return offered_; }
  void goOnWithOffered() { holdsGame_ = true; }
  void forgetOffered();

  // At every wait of the game.
  void save(const GameState& game, GameWait wait);
  // While the result goes into TORVAK.HS.
  ScoreEntryJournal scoreEntry();
  // The game was broken off.
  void brokenOff();

 private:
  int write(std::span<const std::uint8_t> bytes);
  void remove();
  void keepTable();
  void lookAtSavedGame();
  void takeOver(const std::vector<std::uint8_t>& bytes);
  void setAside();
  void tell(const KeepingTrouble& trouble);

  Program& program_;
  SavedGamePaths paths_;
  SavedGameLock lock_;
  bool mayWrite_ = false;   // the saved game's place is this program's to write
  bool holdsGame_ = false;  // TORVAK.SAV holds this game (as it stood at a wait)
  bool keptEntry_ = false;  // TORVAK.SAV holds this game's scores on their way in
  bool keptTable_ = false;  // TORVAK.TAB was written for this game (or there is no table)
  std::vector<std::uint8_t> lastSaved_;
  std::optional<SavedGame> offered_;
  KeepingTrouble trouble_;
  std::optional<KeepingTrouble> told_;
};

}  // namespace torvak
