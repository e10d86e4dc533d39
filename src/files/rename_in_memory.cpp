#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/folder_entries.h"

namespace torvak {

// The page's memory file system keeps a file that was renamed over in its table of names, where
// it comes back as soon as the file that replaced it is removed: the old file goes first. Nothing
// else runs in between, and the page's storage takes each file whole all the same.
int renameEntry(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::unlink(to.c_str()) != 0 && errno != ENOENT) return errno;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace torvak
