/*
 * Pushes a byte string through a descriptor by alternating write() and poll(). Each pass drops the
 * written bytes from the front of the view; if some remain, the interrupt descriptor is looked at
 * before any retry or wait. A wait is just a pause: the next pass writes and checks again.
 */
#include "console/terminal/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace torvak {
namespace {

bool isReadable(int fd) {
  if (fd < 0) return false;
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, 0) > 0;
}

}  // namespace

WriteOutcome writeAll(int fd, std::string_view bytes, const WriteWait& wait) {
  using Clock = std::chrono::steady_clock;
  // Fixed once, so partial progress does not extend the limit.
  const Clock::time_point deadline =
      Clock::now() + wait.limit.value_or(std::chrono::milliseconds::zero());
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    const int failure = written < 0 ? errno : 0;
    const bool full = failure == EAGAIN || failure == EWOULDBLOCK;
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written == 0 || (failure != EINTR && !full)) {
      return WriteOutcome::Failed;
    }
    if (bytes.empty()) break;
    // Cut short by a full terminal or by a signal; on a blocking descriptor a signal is what
    // ends a write the terminal does not take.
    if (isReadable(wait.interruptFd)) return WriteOutcome::Interrupted;
    // A partial write or EINTR is retried at once; polling is for a full descriptor.
    if (!full) continue;
    int timeoutMs = -1;
    if (wait.limit) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return WriteOutcome::TimedOut;
      // The cap keeps the value within int: a 90 s limit is waited out as 60 s, then the rest.
      timeoutMs = static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), 60000));
    }
    pollfd fds[2] = {{fd, POLLOUT, 0}, {wait.interruptFd, POLLIN, 0}};
    if (poll(fds, wait.interruptFd >= 0 ? 2 : 1, timeoutMs) < 0 && errno != EINTR) {
      return WriteOutcome::Failed;
    }
  }
  return WriteOutcome::Written;
}

}  // namespace torvak
