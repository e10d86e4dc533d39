/*
 * Converts between real time, timer cycles and ticks. RealClock measures from a steady start point
 * and scales by its speed, so at speed 2 one real second counts 2 * kTimerHz cycles.
 */
#include "console/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace torvak {
namespace {

// Far beyond any run, yet far from the end of the range, so sums with it cannot overflow.
constexpr long double kLatestCycles = 1e18L;

}  // namespace

int delayTickCount(double seconds) {
  const double ticks = seconds * kTicksPerSecond;
  // Written as a negation so that NaN, too, gives 0.
  if (!(ticks > 0)) return 0;
  return static_cast<int>(std::lround(ticks));
}

double secondsSinceMidnight(const Clock& clock) {
  const double startTicks = std::floor(clock.startSecondsOfDay() * kTicksPerSecond);
  // The remainder wraps a run past midnight back to the start of the day.
  const auto ticks = (static_cast<std::int64_t>(startTicks) + clock.tick()) % kTicksPerDay;
  return static_cast<double>(ticks) * kSecondsPerTick;
}

RealClock::RealClock(double speed) : start_(std::chrono::steady_clock::now()), speed_(speed) {
  // The time of day is read once; now() uses the steady clock, so setting the system clock does
  // not move it.
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  startSecondsOfDay_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

Cycles RealClock::now() const {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
  const long double cycles = static_cast<long double>(ns) * kTimerHz * speed_ / 1e9L;
  // Capped before the cast, as a value beyond the integer's range would make it undefined.
  return static_cast<Cycles>(std::min(cycles, kLatestCycles));
}

std::chrono::steady_clock::duration RealClock::realDurationUntil(Cycles cycles) const {
  const long double ns = static_cast<long double>(cycles) * 1e9L / (kTimerHz * speed_);
  const long double elapsedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now() - start_)
                                    .count();
  // A day at most: a wait that long is woken again and measured afresh.
  const long double leftNs = std::clamp(std::ceil(ns) - elapsedNs, -1e18L, 86400e9L);
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::nanoseconds(static_cast<std::int64_t>(leftNs)));
}

}  // namespace torvak
