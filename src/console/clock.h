#pragma once

#include <chrono>
#include <cstdint>

// Time as the PC knows it: the 8253 timer runs at 1193182 Hz and the system clock ticks every
// 65536 timer cycles (18.2065 Hz). Counting in timer cycles keeps every duration of the game an
// exact integer: a tick is 65536 cycles and the speaker's 1/32 tick is 2048.
namespace torvak {

using Cycles = std::int64_t;

inline constexpr Cycles kTimerHz = 1193182;
inline constexpr Cycles kCyclesPerTick = 65536;
inline constexpr Cycles kCyclesPerToneUnit = kCyclesPerTick / 32;
inline constexpr double kTicksPerSecond = 18.20648193359375;
// The BIOS counts the time of day in ticks of 65536 / 1193180 s (its timer rate in round figures).
inline constexpr double kSecondsPerTick = 1.0 / kTicksPerSecond;
inline constexpr Cycles kTicksPerDay = 1573040;

// Number of ticks that delaySeconds(seconds) waits for.
int delayTickCount(double seconds);

class Clock {
 public:
  virtual ~Clock() = default;
  // Timer cycles since the program started.
  virtual Cycles now() const = 0;
  // Seconds since midnight when the program started (the time of day at cycle 0).
  virtual double startSecondsOfDay() const = 0;

  std::int64_t tick() const { return now() / kCyclesPerTick; }
  // How many timer cycles pass in a second of real time: kTimerHz, times the clock's speed.
  virtual double cyclesPerRealSecond() const { return kTimerHz; }
};

// The time of day as the BIOS tick count since midnight gives it.
double secondsSinceMidnight(const Clock& clock);

// Real time, optionally running `speed` times faster (for demonstrations).
class RealClock final : public Clock {
 public:
  explicit RealClock(double speed = 1.0);
  Cycles now() const override;
  double startSecondsOfDay() const override { return startSecondsOfDay_; }
  double cyclesPerRealSecond() const override { return kTimerHz * speed_; }
  // How long the real world waits until the clock reads `cycles`.
  std::chrono::steady_clock::duration realDurationUntil(Cycles cycles) const;

 private:
  std::chrono::steady_clock::time_point start_;
  double speed_;
  double startSecondsOfDay_;
};

// Time that moves only when told to: tests and the headless front end.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double startSecondsOfDay = 12 * 3600.0)
      : startSecondsOfDay_(startSecondsOfDay) {}
  Cycles now() const override { return now_; }
  double startSecondsOfDay() const override { return startSecondsOfDay_; }
  void advanceTo(Cycles cycles) {
    if (cycles > now_) now_ = cycles;
  }

 private:
  Cycles now_ = 0;
  double startSecondsOfDay_;
};

}  // namespace torvak
