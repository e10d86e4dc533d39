#include "savegame/saved_game_file.h"

#include "savegame/flush.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace torvak {
namespace {

int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

void closeQuietly(int fd) {
  if (fd >= 0) ::close(fd);
}

int writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

}  // namespace

SavedGamePaths savedGamePaths(const std::filesystem::path& folder) {
  return {folder / "TORVAK.SAV", folder / "TORVAK.SAV.tmp", folder / "TORVAK.SAV.bad",
          folder.empty() ? std::filesystem::path(".") : folder};
}

int writeSavedGameFile(const SavedGamePaths& paths, std::span<const std::uint8_t> bytes) {
  const int fd = openRetrying(paths.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return errno;
  int failure = writeAll(fd, bytes);
  if (failure == 0) failure = flushFile(fd);
  if (::close(fd) != 0 && failure == 0 && errno != EINTR) failure = errno;
  if (failure == 0 && std::rename(paths.temporary.c_str(), paths.file.c_str()) != 0) {
    failure = errno;
  }
  if (failure != 0) {
    ::unlink(paths.temporary.c_str());
    return failure;
  }
  // The new name is in place; this makes it last through a power cut.
  const std::filesystem::path folder = paths.file.parent_path();
  return flushFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

SavedGameRead readSavedGameFile(const std::filesystem::path& file, std::size_t limit,
                                std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // O_NONBLOCK: a pipe by that name must not hang the program; it is refused below.
  const int fd = openRetrying(file.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? SavedGameRead::Missing : SavedGameRead::Unreadable;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return SavedGameRead::Unreadable;
  }
  bytes.resize(limit + 1);
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      bytes.clear();
      return SavedGameRead::Unreadable;
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.resize(have);
  return SavedGameRead::Read;
}

int setAsideSavedGame(const SavedGamePaths& paths) {
  return std::rename(paths.file.c_str(), paths.setAside.c_str()) == 0 ? 0 : errno;
}

int removeSavedGame(const SavedGamePaths& paths) {
  return ::unlink(paths.file.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

SavedGameLock::~SavedGameLock() {
  closeQuietly(fd_);
}

SavedGameLock& SavedGameLock::operator=(SavedGameLock&& other) noexcept {
  if (this != &other) {
    closeQuietly(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = other.state_;
  }
  return *this;
}

SavedGameLock SavedGameLock::take(const std::filesystem::path& folder) {
  // The folder itself is locked: no lock file is left behind, and a read-only folder locks too.
  const int fd = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode)) {
    ::close(fd);
    return {};
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return SavedGameLock(fd, State::Owned);
  const bool taken = errno == EWOULDBLOCK;
  ::close(fd);
  return SavedGameLock(-1, taken ? State::Taken : State::Unlockable);
}

}  // namespace torvak
