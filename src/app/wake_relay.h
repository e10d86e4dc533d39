#pragma once

#include <condition_variable>
#include <mutex>

#include "console/front_end.h"

namespace torvak {

// Passes a network thread's news on to whichever front end waits for it: one that comes and goes
// (it is set only while it lives), or, before there is one, a thread that waits here.
class WakeRelay {
 public:
  // From any thread.
  void wake();
  // Until the next call, wakes go to `frontEnd` (none: to waitForWake).
  void wakeThrough(FrontEnd* frontEnd);
  // Waits until a wake comes or `limit` passes; whether one came.
  template <typename Duration>
  bool waitForWake(Duration limit) {
    std::unique_lock lock(mutex_);
    const bool came = woken_.wait_for(lock, limit, [this] { return pending_; });
    pending_ = false;
    return came;
  }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  FrontEnd* target_ = nullptr;
  bool pending_ = false;
};

}  // namespace torvak
