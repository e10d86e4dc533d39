#pragma once

#include <filesystem>

namespace torvak {

// Makes what was written to the open file `fd` last through a power cut; 0 or errno.
[[nodiscard]] int flushFile(int fd);
// The same for the folder's entries (a file renamed into `folder`); 0 or errno.
[[nodiscard]] int flushFolder(const std::filesystem::path& folder);

}  // namespace torvak
