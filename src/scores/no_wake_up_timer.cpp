#include "scores/wake_up_timer.h"

namespace torvak {

// The browser has no per-thread timers, and no other program to hold the lock.
WakeUpTimer::WakeUpTimer(std::chrono::milliseconds) {}

WakeUpTimer::~WakeUpTimer() {
  // Nothing was set up to be undone.
  static_cast<void>(timer_);
  static_cast<void>(previousAction_);
  static_cast<void>(previousMask_);
}

}  // namespace torvak
