/*
 * Keeps both pipe ends non-blocking; if the pipe cannot be made they stay -1, and waking and
 * draining do nothing.
 */
#include "console/window/wake_pipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace torvak {

WakePipe::WakePipe() {
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) {
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
  }
}

WakePipe::~WakePipe() {
  if (readEnd_ >= 0) close(readEnd_);
  if (writeEnd_ >= 0) close(writeEnd_);
}

void WakePipe::wake() {
  const char byte = 1;
  // A full pipe is awake already.
  if (writeEnd_ >= 0) [[maybe_unused]]
    const auto written = write(writeEnd_, &byte, 1);
}

void WakePipe::drain() {
  char bytes[64];
  // Reading an emptied pipe fails at once, which ends the loop.
  while (readEnd_ >= 0 && read(readEnd_, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace torvak
