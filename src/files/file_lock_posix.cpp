#include <sys/file.h>
#include <time.h>

#include <cerrno>

#include "files/file_lock.h"
#include "files/wake_up_timer.h"

namespace torvak {
namespace {

constexpr std::chrono::milliseconds kWakeUpPeriod{10};

int operationFor(FileLock lock) {
  return lock == FileLock::Exclusive ? LOCK_EX : LOCK_SH;
}

}  // namespace

int tryLockFile(const OpenFile& file, FileLock lock) {
  int result;
  do {
    result = ::flock(file.fd(), operationFor(lock) | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

int lockFile(const OpenFile& file, FileLock lock, const LockWait& wait) {
  const int operation = operationFor(lock);
  if (::flock(file.fd(), operation | LOCK_NB) == 0) return 0;
  if (errno != EWOULDBLOCK && errno != EINTR) return errno;

  const auto deadline = std::chrono::steady_clock::now() + wait.limit;
  // The timer ends a blocked flock every few milliseconds, so that the clock and the signals that
  // came meanwhile are looked at; without one, the wait polls.
  const WakeUpTimer timer(kWakeUpPeriod);
  for (;;) {
    if (wait.whileWaiting) wait.whileWaiting();
    if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
    if (::flock(file.fd(), operation | (timer.isRunning() ? 0 : LOCK_NB)) == 0) return 0;
    if (errno == EWOULDBLOCK) {
      const timespec pause{0, std::chrono::nanoseconds(kWakeUpPeriod).count()};
      ::nanosleep(&pause, nullptr);
    } else if (errno != EINTR) {
      return errno;
    }
  }
}

// The kernel lets go of a flock when its descriptor closes.
void letGoOfLock(int) {}

}  // namespace torvak
