#pragma once

#include <filesystem>

#include "files/file_lock.h"
#include "files/open_file.h"
#include "scores/high_score_codec.h"

// The one file the game touches. Every call gives back 0 or an error number of the error trap
// (53 not found, 70 write-protected or refused, another number for any other failure); nothing
// here ever creates the file.
namespace torvak {

// The error number for a failed system call's errno.
[[nodiscard]] int fileErrorNumber(int errnoValue);

// Opens the existing file for reading and takes an advisory lock on it that lasts until the file
// is closed. Something other than a regular file (a folder, a pipe) is refused, and so is a
// symbolic link on the way that the player does not own. A lock still held by another process
// when the wait's limit is reached fails as a disk failure; where there are no locks to be had
// the file is used without one.
[[nodiscard]] int openLockedForReading(const std::filesystem::path& path, FileLock lock,
                                       OpenFile& file, const LockWait& wait = {});

// The first 114 bytes of an open file; the bytes it lacks are 0.
[[nodiscard]] int readHighScoreBytes(const OpenFile& file, HighScoreBytes& bytes);

// Overwrites the first 114 bytes of the existing file in one write and flushes them to the disk;
// bytes after them stay as they are. Every step is tried; the last failure is returned. Given the
// file the table was loaded from, nothing is written unless the path still leads to that file.
[[nodiscard]] int writeHighScoreBytes(const std::filesystem::path& path,
                                      const HighScoreBytes& bytes,
                                      const OpenFile* loadedFrom = nullptr);

}  // namespace torvak
