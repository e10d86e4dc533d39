#pragma once

#include <vector>

#include "console/audio_out.h"

namespace torvak {

// Records every tone the speaker schedules, for tests to read back.
class ToneLog final : public AudioOut {
 public:
  void play(const ScheduledTone& tone) override { tones_.push_back(tone); }
  const std::vector<ScheduledTone>& tones() const { return tones_; }
  void clear() { tones_.clear(); }

 private:
  std::vector<ScheduledTone> tones_;
};

}  // namespace torvak
