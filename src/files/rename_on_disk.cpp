/*
 * Renames in one step, so an existing `to` is never missing in between.
 */
#include <cerrno>
#include <cstdio>

#include "files/folder_entries.h"

namespace torvak {

int renameEntry(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace torvak
