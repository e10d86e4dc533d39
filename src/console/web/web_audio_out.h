#pragma once

#include "console/audio_out.h"
#include "console/clock.h"

namespace torvak {

// The speaker's tones through the page's Web Audio: each audible tone becomes a square wave at
// its place on the clock. The page starts its sound on the first key press, as browsers want;
// tones before that are not heard.
class WebAudioOut final : public AudioOut {
 public:
  explicit WebAudioOut(const Clock& clock) : clock_(clock) {}
  void play(const ScheduledTone& tone) override;

 private:
  const Clock& clock_;
};

}  // namespace torvak
