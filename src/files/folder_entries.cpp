/*
 * Removes and checks names in a folder, with a missing name counted as already removed.
 */
#include "files/folder_entries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace torvak {

int removeEntry(const std::filesystem::path& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno;
}

int removeOwnLeftover(const std::filesystem::path& path) {
  struct stat status {};
  // lstat looks at a link itself, so a link fails the regular-file test below and gives EEXIST.
  if (::lstat(path.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) return EEXIST;
  return removeEntry(path);
}

bool holdsRegularFile(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace torvak
