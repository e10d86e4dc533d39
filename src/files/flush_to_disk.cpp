/*
 * Flushes files and folders with fsync; a folder is opened just for the call.
 */
#include <unistd.h>

#include <cerrno>

#include "files/flush.h"

namespace torvak {

int flushFile(const OpenFile& file) {
  return ::fsync(file.fd()) == 0 ? 0 : errno;
}

int flushFolder(const std::filesystem::path& folder) {
  OpenFile opened;
  if (const int failure = openFolder(folder, opened)) return failure;
  // The result is kept before the close can overwrite errno.
  const int failure = ::fsync(opened.fd()) == 0 ? 0 : errno;
  static_cast<void>(opened.close());  // nothing was written through it
  return failure;
}

}  // namespace torvak
