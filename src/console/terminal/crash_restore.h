#pragma once

#include <termios.h>

#include <string>

namespace torvak {

// Gives the terminal back if the program dies of a fault or an abort while the screen is up: the
// handler uses only async-signal-safe calls (write, tcsetattr, dup2) and then lets the signal
// go on to the handler that was there before (the default, or a sanitizer's report).
class CrashRestore {
 public:
  // `resetSequence`: what leaves the program's screen (attributes off, cursor on, main screen).
  // `outputFd`: where the sequence goes; when it is non-blocking, a terminal that takes nothing
  // does not hold the crash up.
  CrashRestore(const termios& shellMode, const std::string& resetSequence, int savedStderrFd,
               int outputFd);
  ~CrashRestore();
  CrashRestore(const CrashRestore&) = delete;
  CrashRestore& operator=(const CrashRestore&) = delete;
};

}  // namespace torvak
