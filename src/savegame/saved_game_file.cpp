#include "savegame/saved_game_file.h"

#include <fcntl.h>

#include <cerrno>

#include "files/file_lock.h"
#include "files/flush.h"
#include "files/folder_entries.h"

namespace torvak {

SavedGamePaths savedGamePaths(const std::filesystem::path& folder) {
  return {folder / "TORVAK.SAV", folder / "TORVAK.SAV.tmp", folder / "TORVAK.SAV.bad",
          folder.empty() ? std::filesystem::path(".") : folder};
}

int writeSavedGameFile(const SavedGamePaths& paths, std::span<const std::uint8_t> bytes) {
  OpenFile temporary;
  int failure = createNewFile(paths.temporary, temporary);
  if (failure == EEXIST) {
    failure = removeOwnLeftover(paths.temporary);
    if (failure == 0) failure = createNewFile(paths.temporary, temporary);
  }
  if (failure != 0) return failure;
  failure = writeAt(temporary, bytes, 0);
  if (failure == 0) failure = flushFile(temporary);
  if (const int closed = temporary.close(); failure == 0 && closed != EINTR) failure = closed;
  if (failure == 0) failure = renameEntry(paths.temporary, paths.file);
  if (failure != 0) {
    static_cast<void>(removeEntry(paths.temporary));
    return failure;
  }
  // The new name is in place; this makes it last through a power cut.
  return flushFolder(paths.lock);
}

SavedGameRead readSavedGameFile(const std::filesystem::path& file, std::size_t limit,
                                std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  OpenFile opened;
  if (const int failure = openExisting(file, O_RDONLY, opened)) {
    return failure == ENOENT ? SavedGameRead::Missing : SavedGameRead::Unreadable;
  }
  bytes.resize(limit + 1);
  std::size_t got = 0;
  if (readAt(opened, bytes, 0, got) != 0) {
    bytes.clear();
    return SavedGameRead::Unreadable;
  }
  bytes.resize(got);
  return SavedGameRead::Read;
}

int setAsideSavedGame(const SavedGamePaths& paths) {
  return renameEntry(paths.file, paths.setAside);
}

int removeSavedGame(const SavedGamePaths& paths) {
  return removeEntry(paths.file);
}

SavedGameLock SavedGameLock::take(const std::filesystem::path& folder) {
  // The folder itself is locked: no lock file is left behind, and a read-only folder locks too.
  SavedGameLock lock;
  if (openFolder(folder, lock.folder_) != 0) return lock;
  const int failure = tryLockFile(lock.folder_, FileLock::Exclusive);
  if (failure == 0) {
    lock.state_ = State::Owned;
  } else {
    lock.state_ = failure == EWOULDBLOCK ? State::Taken : State::Unlockable;
    static_cast<void>(lock.folder_.close());
  }
  return lock;
}

}  // namespace torvak
