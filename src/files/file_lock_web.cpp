#include <emscripten.h>

#include <cerrno>

#include "files/file_lock.h"

// A lock of the browser's Web Locks, named after the file, held until the file is closed: tabs
// of the page lock each other out as programs on one disk do. A tab that goes away lets go of
// its locks, as a program that ends does.
// clang-format off
EM_ASYNC_JS(int, torvak_files_lock, (int fd, int exclusive, int waitMs, int busy, int none), {
  if (!navigator.locks) return none;
  const name = 'torvak:' + FS.getStream(fd).path;
  const options = {mode: exclusive ? 'exclusive' : 'shared'};
  let timer = 0;
  if (waitMs <= 0) {
    options.ifAvailable = true;
  } else {
    const giveUp = new AbortController();
    options.signal = giveUp.signal;
    timer = setTimeout(() => giveUp.abort(), waitMs);
  }
  let release = null;
  const held = new Promise((resolve) => { release = resolve; });
  const answer = await new Promise((resolve) => {
    navigator.locks.request(name, options, (lock) => {
      resolve(lock ? 0 : busy);
      return lock ? held : undefined;
    }).catch((error) => resolve(error && error.name === 'AbortError' ? busy : none));
  });
  clearTimeout(timer);
  if (answer === 0) {
    Module.torvakHeldLocks = Module.torvakHeldLocks || new Map();
    Module.torvakHeldLocks.set(fd, release);
  }
  return answer;
});
EM_JS(void, torvak_files_unlock, (int fd), {
  const held = Module.torvakHeldLocks;
  const release = held && held.get(fd);
  if (!release) return;
  held.delete(fd);
  release();
});
// clang-format on

namespace torvak {
namespace {

int lockInBrowser(const OpenFile& file, FileLock lock, int waitMs) {
  return torvak_files_lock(file.fd(), lock == FileLock::Exclusive ? 1 : 0, waitMs, EWOULDBLOCK,
                           ENOLCK);
}

}  // namespace

int tryLockFile(const OpenFile& file, FileLock lock) {
  return lockInBrowser(file, lock, 0);
}

// The page waits on in its events meanwhile; keys typed are kept for the game.
int lockFile(const OpenFile& file, FileLock lock, const LockWait& wait) {
  return lockInBrowser(file, lock, static_cast<int>(wait.limit.count()));
}

void letGoOfLock(int fd) {
  torvak_files_unlock(fd);
}

}  // namespace torvak
