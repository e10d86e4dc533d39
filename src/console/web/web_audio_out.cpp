/*
 * Passes scheduled tones to the page, converting clock cycles to real seconds and skipping tones
 * the page cannot sound yet or that would not be audible.
 */
#include "console/web/web_audio_out.h"

#include <emscripten.h>

#include "console/square_wave.h"

// clang-format off
EM_JS(void, torvak_page_tone, (double startInSeconds, double freqHz, double seconds), {
  Module.torvakGlue.tone(startInSeconds, freqHz, seconds);
});
EM_JS(double, torvak_page_sample_rate, (), {
  return Module.torvakGlue.sampleRate();
});
// clang-format on

namespace torvak {

void WebAudioOut::play(const ScheduledTone& tone) {
  const double sampleRate = torvak_page_sample_rate();
  if (sampleRate <= 0) return;  // no sound yet
  const double freqHz = timerFrequency(tone.freqHz);
  if (!isAudibleTone(freqHz, sampleRate)) return;
  const double cyclesPerSecond = clock_.cyclesPerRealSecond();
  // The page gets a delay from now, not a clock time. Start and length are divided by the same
  // rate, so they keep their proportion.
  const double startIn = static_cast<double>(tone.start - clock_.now()) / cyclesPerSecond;
  const double seconds = static_cast<double>(tone.soundUnits) *
                         static_cast<double>(kCyclesPerToneUnit) / cyclesPerSecond;
  torvak_page_tone(startIn, freqHz, seconds);
}

}  // namespace torvak
