#pragma once

#include <filesystem>

#include "files/open_file.h"

namespace torvak {

// Makes what was written to `file` last through a power cut; 0 or errno.
[[nodiscard]] int flushFile(const OpenFile& file);
// The same for the entries of `folder` (a file renamed into it or removed from it).
[[nodiscard]] int flushFolder(const std::filesystem::path& folder);

}  // namespace torvak
