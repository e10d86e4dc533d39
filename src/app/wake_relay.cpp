#include "app/wake_relay.h"

namespace torvak {

void WakeRelay::wake() {
  std::lock_guard lock(mutex_);
  if (target_) {
    target_->wake();
    return;
  }
  pending_ = true;
  woken_.notify_all();
}

void WakeRelay::wakeThrough(FrontEnd* frontEnd) {
  std::lock_guard lock(mutex_);
  target_ = frontEnd;
  // News may have come while nobody listened.
  if (target_) target_->wake();
}

}  // namespace torvak
