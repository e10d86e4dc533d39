#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "files/open_file.h"

namespace torvak {

// Where a file that is only ever replaced whole lives: the file, the temporary file its new
// bytes are written to first, and the folder that holds both.
struct WholeFilePlace {
  std::filesystem::path file;
  std::filesystem::path temporary;
  std::filesystem::path folder;
};

// Writes the temporary file, flushes it to the disk and renames it over the file, then flushes
// the folder: after a crash or a power cut the file is the old one or the new one, whole. The
// temporary file is always one this call makes: a regular file of the player's that a killed
// program left there is removed first, but anything else by that name (a pipe, a folder, a link,
// another user's file) stays as it is and the write fails with EEXIST. On a failure the old file
// stays. 0 or errno.
[[nodiscard]] int replaceWholeFile(const WholeFilePlace& place, std::span<const std::uint8_t> bytes,
                                   NewFileReaders readers = NewFileReaders::Everyone);

}  // namespace torvak
