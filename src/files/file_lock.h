#pragma once

#include <chrono>
#include <functional>

#include "files/open_file.h"

// Advisory locks between programs that share a folder (on a disk), or tabs that share the page's
// storage (in a browser). Calls give back 0 or an errno value.
namespace torvak {

enum class FileLock { Shared, Exclusive };

// How long to wait for a lock that another program holds, and what to do while waiting:
// `whileWaiting` runs every few milliseconds and whenever a signal comes, and may end the wait
// by throwing.
struct LockWait {
  std::chrono::milliseconds limit = std::chrono::seconds(5);
  std::function<void()> whileWaiting;
};

// Takes a lock on `file` that lasts until it is closed. EWOULDBLOCK when another program still
// holds it at the wait's limit; another errno when there are no locks to be had here (a file
// system without them).
[[nodiscard]] int lockFile(const OpenFile& file, FileLock lock, const LockWait& wait);
// The same without waiting.
[[nodiscard]] int tryLockFile(const OpenFile& file, FileLock lock);

// Lets go of a lock taken on `fd`, where closing the descriptor alone would not (the browser's).
void letGoOfLock(int fd);

}  // namespace torvak
