/*
 * Lays tones end to end on the console's clock and passes each to the audio output with its start
 * time as soon as it is queued. Both sound() and playMusic() go through enqueue(), which blocks
 * only while too many tones have yet to start.
 */
#include "console/speaker.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"

namespace torvak {

void Speaker::forgetStarted() const {
  const Cycles now = console_.clock().now();
  while (!waitingStarts_.empty() && waitingStarts_.front() <= now) waitingStarts_.pop_front();
}

std::size_t Speaker::waitingCount() const {
  forgetStarted();
  return waitingStarts_.size();
}

void Speaker::enqueue(double freqHz, int soundUnits, int silenceUnits) {
  while (waitingCount() >= kQueueCapacity) console_.waitUntil(waitingStarts_.front());
  // After a pause queueEnd_ lies in the past, so the tone starts now and never counts as waiting.
  const Cycles start = std::max(console_.clock().now(), queueEnd_);
  queueEnd_ = start + static_cast<Cycles>(soundUnits + silenceUnits) * kCyclesPerToneUnit;
  if (start > console_.clock().now()) waitingStarts_.push_back(start);
  audio_.play(ScheduledTone{start, freqHz, soundUnits, silenceUnits});
}

int Speaker::sound(double freqHz, double ticks) {
  // Written as negated ranges so that NaN, which fails every comparison, is refused too.
  if (!(freqHz >= 37 && freqHz <= 32767) || !(ticks >= 0 && ticks <= 65535)) {
    return kIllegalFunctionCall;
  }
  // A tone lasts at least one unit: 0.01 ticks gives 0.32, which rounds to 0 and is raised to 1.
  const int units = std::max(1, static_cast<int>(std::lround(ticks * 32)));
  enqueue(freqHz, units, 0);
  return 0;
}

int Speaker::playMusic(std::string_view text) {
  const MusicParse parse = parseMusic(text, music_);
  for (const ToneRequest& tone : parse.tones)
    enqueue(tone.freqHz, tone.soundUnits, tone.silenceUnits);
  // queueEnd_ also covers tones queued by earlier calls, so foreground music waits for those as
  // well.
  if (!music_.background) console_.waitUntil(queueEnd_);
  return parse.valid ? 0 : kIllegalFunctionCall;
}

}  // namespace torvak
