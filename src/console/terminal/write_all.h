#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace torvak {

// What may cut a write short while the descriptor takes nothing.
struct WriteWait {
  // Readable when the write is to be given up (a signal that ends the program came); -1: none.
  int interruptFd = -1;
  // How long to wait for the descriptor to take more, in all; none: without limit.
  std::optional<std::chrono::milliseconds> limit;
};

enum class WriteOutcome { Written, Failed, Interrupted, TimedOut };

// Writes all of `bytes` to `fd` in as few write() calls as it takes: through interrupted and
// partial writes, waiting while a non-blocking descriptor is full. Failed when the descriptor
// fails (the terminal has gone); then, as when cut short, what was left is dropped.
WriteOutcome writeAll(int fd, std::string_view bytes, const WriteWait& wait = {});

}  // namespace torvak
