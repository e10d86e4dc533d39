#include "scores/high_score_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <string>

#include "frame/errors.h"
#include "scores/wake_up_timer.h"

namespace torvak {
namespace {

constexpr int kMostLinksFollowed = 8;

// Where a link of the player's own leads. A link someone else made is refused, as the kernel's
// protected-links rule refuses it in shared folders: anyone who can create files in the game's
// folder could otherwise have the scores written over any file the player can write.
int followOwnLink(std::filesystem::path& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fileErrorNumber(errno);
  const OpenFile link(fd);
  struct stat status {};
  if (::fstat(link.fd(), &status) != 0) return fileErrorNumber(errno);
  // Not a link itself: the loop was in a folder on the way.
  if (!S_ISLNK(status.st_mode)) return error::kPathAccess;
  if (status.st_uid != ::geteuid()) return error::kPathAccess;
  // Read from the link that was checked, so that it cannot be swapped in between.
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(link.fd(), "", target, sizeof target);
  if (length < 0) return fileErrorNumber(errno);
  if (length == 0 || static_cast<std::size_t>(length) == sizeof target) return error::kPathAccess;
  const std::filesystem::path next(std::string(target, static_cast<std::size_t>(length)));
  path = next.is_absolute() ? next : path.parent_path() / next;
  return 0;
}

// Links are followed one by one, each checked; the file opened at the end is checked itself.
// O_NONBLOCK keeps a pipe or device by that name from hanging the open; such a thing is then
// refused as not a regular file.
int openExisting(const std::filesystem::path& path, int access, OpenFile& file) {
  std::filesystem::path current = path;
  for (int links = 0; links <= kMostLinksFollowed; ++links) {
    int fd;
    do {
      fd = ::open(current.c_str(), access | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      file = OpenFile(fd);
      struct stat status {};
      if (::fstat(fd, &status) != 0) return fileErrorNumber(errno);
      if (!S_ISREG(status.st_mode)) return error::kPathAccess;
      return 0;
    }
    if (errno != ELOOP) return fileErrorNumber(errno);
    if (const int failure = followOwnLink(current)) return failure;
  }
  return error::kPathAccess;
}

constexpr std::chrono::milliseconds kWakeUpPeriod{10};

bool sameFile(const OpenFile& a, const OpenFile& b) {
  struct stat statusA {
  }, statusB{};
  return ::fstat(a.fd(), &statusA) == 0 && ::fstat(b.fd(), &statusB) == 0 &&
         statusA.st_dev == statusB.st_dev && statusA.st_ino == statusB.st_ino;
}

}  // namespace

int fileErrorNumber(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return 0;
    case ENOENT:
      return error::kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return error::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error::kDiskFull;
    case EISDIR:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case ENXIO:
    case ENODEV:
      return error::kPathAccess;
    default:
      return error::kDeviceIo;
  }
}

OpenFile::~OpenFile() {
  // Only files that were read, or already flushed and checked, are closed here.
  static_cast<void>(close());
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    static_cast<void>(close());
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

int OpenFile::close() {
  if (fd_ < 0) return 0;
  // Not retried on EINTR: on Linux the descriptor is gone either way.
  const int result = ::close(std::exchange(fd_, -1));
  return result == 0 ? 0 : fileErrorNumber(errno);
}

int openLockedForReading(const std::filesystem::path& path, FileLock lock, OpenFile& file,
                         const LockWait& wait) {
  if (const int failure = openExisting(path, O_RDONLY, file)) return failure;
  const int operation = lock == FileLock::Exclusive ? LOCK_EX : LOCK_SH;
  if (::flock(file.fd(), operation | LOCK_NB) == 0) return 0;
  // A file system without locks still gets the scores stored; only a simultaneous game could
  // then overwrite them.
  if (errno != EWOULDBLOCK && errno != EINTR) return 0;

  const auto deadline = std::chrono::steady_clock::now() + wait.limit;
  const WakeUpTimer timer(kWakeUpPeriod);
  for (;;) {
    if (wait.whileWaiting) wait.whileWaiting();
    if (std::chrono::steady_clock::now() >= deadline) return error::kDeviceIo;
    if (::flock(file.fd(), operation | (timer.isRunning() ? 0 : LOCK_NB)) == 0) return 0;
    if (errno == EWOULDBLOCK) {
      const timespec pause{0, std::chrono::nanoseconds(kWakeUpPeriod).count()};
      ::nanosleep(&pause, nullptr);
    } else if (errno != EINTR) {
      return 0;
    }
  }
}

int readHighScoreBytes(const OpenFile& file, HighScoreBytes& bytes) {
  bytes.fill(0);
  std::size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t got =
        ::pread(file.fd(), bytes.data() + have, bytes.size() - have, static_cast<off_t>(have));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fileErrorNumber(errno);
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  return 0;
}

int writeHighScoreBytes(const std::filesystem::path& path, const HighScoreBytes& bytes,
                        const OpenFile* loadedFrom) {
  OpenFile file;
  int lastFailure = openExisting(path, O_RDWR, file);
  if (lastFailure != 0) return lastFailure;
  if (loadedFrom != nullptr && !sameFile(file, *loadedFrom)) return error::kPathAccess;
  ssize_t written;
  do {
    written = ::pwrite(file.fd(), bytes.data(), bytes.size(), 0);
  } while (written < 0 && errno == EINTR);
  if (written < 0) {
    lastFailure = fileErrorNumber(errno);
  } else if (static_cast<std::size_t>(written) != bytes.size()) {
    lastFailure = error::kDiskFull;  // a short write to a file means the space ran out
  }
  if (::fsync(file.fd()) != 0) lastFailure = fileErrorNumber(errno);
  if (const int failure = file.close()) lastFailure = failure;
  return lastFailure;
}

}  // namespace torvak
