/*
 * Opens, locks, reads and overwrites the high-score file, turning errno values into the error
 * trap's numbers. The descriptor from openLockedForReading carries the lock, is what
 * readHighScoreBytes reads from, and can be given to writeHighScoreBytes to compare with the file
 * that it opens itself. It therefore has to stay open until the write is done.
 */
#include "scores/high_score_file.h"

#include <fcntl.h>

#include <cerrno>

#include "files/flush.h"
#include "frame/errors.h"

namespace torvak {

// 0 has to stay 0: callers pass results straight through without testing them first.
int fileErrorNumber(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return 0;
    case ENOENT:
      return error::kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return error::kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error::kDiskFull;
    case EISDIR:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case ENXIO:
    case ENODEV:
    case EEXIST:
      return error::kPathAccess;
    default:
      return error::kDeviceIo;
  }
}

int openLockedForReading(const std::filesystem::path& path, FileLock lock, OpenFile& file,
                         const LockWait& wait) {
  if (const int failure = openExisting(path, O_RDONLY, file)) return fileErrorNumber(failure);
  const int failure = lockFile(file, lock, wait);
  if (failure == EWOULDBLOCK) return error::kDeviceIo;
  // A file system without locks still gets the scores stored; only a simultaneous game could
  // then overwrite them.
  return 0;
}

int readHighScoreBytes(const OpenFile& file, HighScoreBytes& bytes) {
  // Cleared first, so a short file leaves 0 in the bytes that the read does not fill.
  bytes.fill(0);
  std::size_t got = 0;
  return fileErrorNumber(readAt(file, bytes, 0, got));
}

int writeHighScoreBytes(const std::filesystem::path& path, const HighScoreBytes& bytes,
                        const OpenFile* loadedFrom) {
  OpenFile file;
  if (const int failure = openExisting(path, O_RDWR, file)) return fileErrorNumber(failure);
  // The path can have come to lead elsewhere since the load, after a rename for example; a table
  // built from one file must not land in another.
  if (loadedFrom != nullptr && !isSameFile(file, *loadedFrom)) return error::kPathAccess;
  // A failed write does not stop the flush and the close. A later failure replaces an earlier one,
  // but a later success leaves it standing.
  int lastFailure = fileErrorNumber(writeAt(file, bytes, 0));
  if (const int failure = flushFile(file)) lastFailure = fileErrorNumber(failure);
  if (const int failure = file.close()) lastFailure = fileErrorNumber(failure);
  return lastFailure;
}

}  // namespace torvak
