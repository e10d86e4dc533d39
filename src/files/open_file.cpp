/*
 * Opens, reads, writes and closes files by descriptor, turning failures into errno values. The
 * open functions go through one retrying helper that hands the descriptor to an OpenFile, which
 * owns it until it is closed or moved from. Opening an existing file walks its links by hand: each
 * ELOOP leads to a check of the link's owner, then to another open at its target.
 */
#include "files/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "files/file_lock.h"

namespace torvak {
namespace {

// A file behind eight links still opens, on the ninth try; a chain of nine gives ELOOP.
constexpr int kMostLinksFollowed = 8;

int openRetrying(const std::filesystem::path& path, int flags, mode_t mode, OpenFile& file) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  // Whatever descriptor `file` held before is closed by this move.
  file = OpenFile(fd);
  return 0;
}

// Where a link of the player's own leads, read from the link that was checked, so that it cannot
// be swapped in between.
int followOwnLink(std::filesystem::path& path) {
  OpenFile link;
  // With O_PATH, O_NOFOLLOW opens the link itself instead of failing with ELOOP.
  if (const int failure = openRetrying(path, O_PATH | O_NOFOLLOW, 0, link)) return failure;
  struct stat status {};
  if (::fstat(link.fd(), &status) != 0) return errno;
  // Not a link itself: the loop was in a folder on the way.
  if (!S_ISLNK(status.st_mode)) return ELOOP;
  if (status.st_uid != ::geteuid()) return ELOOP;
  char target[PATH_MAX];
  const ssize_t length = ::readlinkat(link.fd(), "", target, sizeof target);
  if (length < 0) return errno;
  // readlinkat does not report a cut, so a target that fills the buffer may be incomplete and is
  // refused.
  if (length == 0 || static_cast<std::size_t>(length) == sizeof target) return ELOOP;
  const std::filesystem::path next(std::string(target, static_cast<std::size_t>(length)));
  // A relative target counts from the link's folder: `saves/a` pointing to `b` gives `saves/b`.
  path = next.is_absolute() ? next : path.parent_path() / next;
  return 0;
}

int refuseAllButRegular(const OpenFile& file) {
  struct stat status {};
  if (::fstat(file.fd(), &status) != 0) return errno;
  if (S_ISREG(status.st_mode)) return 0;
  return S_ISDIR(status.st_mode) ? EISDIR : ENXIO;
}

}  // namespace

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
  // Cleared first, so that a second close or the destructor does nothing.
  const int fd = std::exchange(fd_, -1);
  // Done before the close, since the descriptor's number may be reused right after it.
  letGoOfLock(fd);
  // Not retried on EINTR: on Linux the descriptor is gone either way.
  return ::close(fd) == 0 ? 0 : errno;
}

int openExisting(const std::filesystem::path& path, int access, OpenFile& file) {
  std::filesystem::path current = path;
  for (int links = 0; links <= kMostLinksFollowed; ++links) {
    const int failure = openRetrying(current, access | O_NOFOLLOW | O_NONBLOCK, 0, file);
    // A file refused here stays open in `file` until that object is closed, reassigned or
    // destroyed.
    if (failure == 0) return refuseAllButRegular(file);
    if (failure != ELOOP) return failure;
    if (const int refused = followOwnLink(current)) return refused;
  }
  return ELOOP;
}

int createNewFile(const std::filesystem::path& path, OpenFile& file, NewFileReaders readers) {
  const mode_t mode = readers == NewFileReaders::OwnerAlone ? 0600 : 0644;
  return openRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK, mode, file);
}

int openFolder(const std::filesystem::path& folder, OpenFile& file) {
  return openRetrying(folder.empty() ? std::filesystem::path(".") : folder,
                      O_RDONLY | O_DIRECTORY | O_NONBLOCK, 0, file);
}

int readAt(const OpenFile& file, std::span<std::uint8_t> bytes, off_t offset, std::size_t& got) {
  got = 0;
  while (got < bytes.size()) {
    const ssize_t read = ::pread(file.fd(), bytes.data() + got, bytes.size() - got,
                                 offset + static_cast<off_t>(got));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return errno;
    // The file ended: 100 bytes asked of a 60-byte file leave `got` at 60 and give 0.
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  return 0;
}

int writeAt(const OpenFile& file, std::span<const std::uint8_t> bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::pwrite(file.fd(), bytes.data() + done, bytes.size() - done,
                                     offset + static_cast<off_t>(done));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    done += static_cast<std::size_t>(written);
  }
  return 0;
}

bool isSameFile(const OpenFile& a, const OpenFile& b) {
  struct stat statusA {
  }, statusB{};
  // Inode numbers are unique only within a device, so both are compared; a failed fstat counts as
  // different.
  return ::fstat(a.fd(), &statusA) == 0 && ::fstat(b.fd(), &statusB) == 0 &&
         statusA.st_dev == statusB.st_dev && statusA.st_ino == statusB.st_ino;
}

}  // namespace torvak
