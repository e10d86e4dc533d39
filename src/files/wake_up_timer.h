#pragma once

#include <signal.h>
#include <time.h>

#include <chrono>

namespace torvak {

// Interrupts a blocking call of this thread every `period` while it lives, so that a wait for a
// lock can look at the clock and at signals that came just before it began. Where there is no
// such timer (none left, or a platform without per-thread timers) it does not run, and the
// caller tries without blocking instead.
class WakeUpTimer {
 public:
  explicit WakeUpTimer(std::chrono::milliseconds period);
  ~WakeUpTimer();
  WakeUpTimer(const WakeUpTimer&) = delete;
  WakeUpTimer& operator=(const WakeUpTimer&) = delete;

  bool isRunning() const { return running_; }

 private:
  static constexpr int kSignal = SIGALRM;
  timer_t timer_{};
  bool running_ = false;
  struct sigaction previousAction_ {};
  sigset_t previousMask_{};
};

}  // namespace torvak
