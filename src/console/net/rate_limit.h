#pragma once

#include <algorithm>
#include <chrono>

namespace torvak::net {

// A token bucket: `perSecond` events on average, `burst` at once. The time is the caller's, so a
// test needs no clock.
class RateLimit {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  RateLimit(double perSecond, double burst)
      : perSecond_(perSecond), burst_(burst), tokens_(burst) {}

  // Whether an event may happen at `now`; one that may uses up its token.
  bool allow(TimePoint now) {
    refill(now);
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }
  // Whether one may happen, without using it up.
  bool available(TimePoint now) {
    refill(now);
    return tokens_ >= 1;
  }

 private:
  void refill(TimePoint now) {
    if (started_) {
      const std::chrono::duration<double> elapsed = now - last_;
      if (elapsed.count() > 0) tokens_ = std::min(burst_, tokens_ + elapsed.count() * perSecond_);
    }
    if (!started_ || now > last_) last_ = now;
    started_ = true;
  }

  double perSecond_;
  double burst_;
  double tokens_;
  TimePoint last_{};
  bool started_ = false;
};

}  // namespace torvak::net
