/*
 * Keeps the saved game and the hosted table's file together in one folder. Both are replaced whole
 * through a temporary file, and a read fetches a bounded number of bytes. The paths built by
 * savedGamePaths tie the calls together. None of the calls that read, write, rename or remove
 * takes the folder's lock, so holding a SavedGameLock around them is up to the caller.
 */
#include "savegame/saved_game_file.h"

#include <fcntl.h>

#include <cerrno>

#include "files/file_lock.h"
#include "files/folder_entries.h"
#include "files/whole_file.h"

namespace torvak {

SavedGamePaths savedGamePaths(const std::filesystem::path& folder) {
  // An empty folder means the current directory; the lock path then becomes ".", because the
  // folder itself is opened and an empty path names nothing that can be.
  return {folder / "TORVAK.SAV",     folder / "TORVAK.SAV.tmp",
          folder / "TORVAK.SAV.bad", folder.empty() ? std::filesystem::path(".") : folder,
          folder / "TORVAK.TAB",     folder / "TORVAK.TAB.tmp"};
}

int writeSavedGameFile(const SavedGamePaths& paths, std::span<const std::uint8_t> bytes) {
  return replaceWholeFile({paths.file, paths.temporary, paths.lock}, bytes);
}

SavedGameRead readSavedGameFile(const std::filesystem::path& file, std::size_t limit,
                                std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  OpenFile opened;
  if (const int failure = openExisting(file, O_RDONLY, opened)) {
    // Only ENOENT means there is no saved game; EACCES, for instance, gives Unreadable, so that
    // the caller can tell the two apart.
    return failure == ENOENT ? SavedGameRead::Missing : SavedGameRead::Unreadable;
  }
  // With a limit of 327, a file of 327 bytes gives 327 and a longer one gives 328.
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

int writeTableFile(const SavedGamePaths& paths, std::span<const std::uint8_t> bytes) {
  return replaceWholeFile({paths.table, paths.tableTemporary, paths.lock}, bytes,
                          NewFileReaders::OwnerAlone);
}

int removeTableFile(const SavedGamePaths& paths) {
  return removeEntry(paths.table);
}

SavedGameLock SavedGameLock::take(const std::filesystem::path& folder) {
  // The folder itself is locked: no lock file is left behind, and a read-only folder locks too.
  SavedGameLock lock;
  // A folder that cannot be opened leaves the default state, Unlockable, so mayPlay() is true.
  if (openFolder(folder, lock.folder_) != 0) return lock;
  const int failure = tryLockFile(lock.folder_, FileLock::Exclusive);
  if (failure == 0) {
    lock.state_ = State::Owned;
  } else {
    // Only EWOULDBLOCK tells of another holder. The folder stays open in an Owned lock alone.
    lock.state_ = failure == EWOULDBLOCK ? State::Taken : State::Unlockable;
    static_cast<void>(lock.folder_.close());
  }
  return lock;
}

}  // namespace torvak
