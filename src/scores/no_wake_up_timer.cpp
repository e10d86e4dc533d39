#include "scores/wake_up_timer.h"

namespace torvak {

// The browser has no per-thread timers, and no other program to hold the lock.
WakeUpTimer::WakeUpTimer(std::chrono::milliseconds) {}
WakeUpTimer::~WakeUpTimer() = default;

}  // namespace torvak
