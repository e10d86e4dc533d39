/*
 * Hands both flushes to fsync and reports a failure as its errno value.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "savegame/flush.h"

namespace torvak {

int flushFile(int fd) {
  return ::fsync(fd) == 0 ? 0 : errno;
}

int flushFolder(const std::filesystem::path& folder) {
  int fd;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  // Kept before close, which may set errno itself.
  const int failure = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return failure;
}

}  // namespace torvak
