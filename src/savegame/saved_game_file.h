#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "files/open_file.h"

// TORVAK.SAV on the disk, beside TORVAK.HS. Calls give back 0 or errno.
namespace torvak {

struct SavedGamePaths {
  std::filesystem::path file;       // TORVAK.SAV
  std::filesystem::path temporary;  // written in full before it replaces the file
  std::filesystem::path setAside;   // TORVAK.SAV.bad: a file that held no game
  std::filesystem::path lock;       // the folder, locked by the program that plays the saved game
  // TORVAK.TAB: the hosted table's code and port, kept only as long as the saved game, so that
  // the host resumed here opens the same table; its owner alone may read it.
  std::filesystem::path table;
  std::filesystem::path tableTemporary;
};

SavedGamePaths savedGamePaths(const std::filesystem::path& folder);

// Writes the temporary file, flushes it to the disk and renames it over the saved game, then
// flushes the folder: after a crash or a power cut the file is the old one or the new one, whole.
// The temporary file is always one this call makes: a regular file of the player's that a killed
// program left there is removed first, but anything else by that name (a pipe, a folder, a link,
// another user's file) stays as it is and the save fails with EEXIST. On a failure the old file
// stays.
[[nodiscard]] int writeSavedGameFile(const SavedGamePaths& paths,
                                     std::span<const std::uint8_t> bytes);

enum class SavedGameRead { Missing, Read, Unreadable };

// The file's bytes, at most `limit` + 1 of them (so a longer file shows as too long). Opened as
// TORVAK.HS is: never blocking, only a regular file, only through the player's own links.
SavedGameRead readSavedGameFile(const std::filesystem::path& file, std::size_t limit,
                                std::vector<std::uint8_t>& bytes);

// Renames the saved game to TORVAK.SAV.bad, replacing an older one.
[[nodiscard]] int setAsideSavedGame(const SavedGamePaths& paths);
[[nodiscard]] int removeSavedGame(const SavedGamePaths& paths);

// TORVAK.TAB, written as the saved game is (readable by its owner alone) and removed.
[[nodiscard]] int writeTableFile(const SavedGamePaths& paths, std::span<const std::uint8_t> bytes);
[[nodiscard]] int removeTableFile(const SavedGamePaths& paths);

// An exclusive lock on the saved game's folder, held while the object lives.
class SavedGameLock {
 public:
  enum class State {
    Owned,       // this program plays the saved game
    Taken,       // another program holds it
    Unlockable,  // the folder or file system has no locks to give; nobody can hold it
  };

  // Tries once, without waiting.
  static SavedGameLock take(const std::filesystem::path& folder);

  State state() const { return state_; }
  // Whether no other program can be playing the saved game.
  bool mayPlay() const { return state_ != State::Taken; }

 private:
  OpenFile folder_;
  State state_ = State::Unlockable;
};

}  // namespace torvak
