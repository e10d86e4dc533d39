#pragma once

#include <chrono>

#include "console/clock.h"

namespace torvak {

// A tone as the speaker schedules it: its start on the clock and its lengths in 1/32 tick.
// Frequency 0 is a rest.
struct ScheduledTone {
  Cycles start = 0;
  double freqHz = 0;
  int soundUnits = 0;
  int silenceUnits = 0;
  friend bool operator==(const ScheduledTone&, const ScheduledTone&) = default;
};

// Where the speaker's tones go to be heard (or recorded). The speaker keeps all timing itself,
// so an output that plays nothing changes nothing about how long the game takes.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void play(const ScheduledTone& tone) = 0;
  // Ends the sound, waiting at most `limit` for it; false when a thread of the sound system had
  // to be left behind.
  virtual bool stop(std::chrono::milliseconds limit) {
    (void)limit;
    return true;
  }
};

class SilentAudio final : public AudioOut {
 public:
  void play(const ScheduledTone&) override {}
};

}  // namespace torvak
