// Arbitrary music strings. The parser must keep its state in range and give only tones that last
// at least one unit; the speaker, on a headless machine, must queue exactly those tones one after
// another and, in foreground mode, return only when they have played. The input is split at
// its first newline into two strings played in turn, so the second starts from the state the
// first left.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "console/music.h"
#include "console/speaker.h"

using namespace torvak;

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

void checkState(const MusicState& state) {
  check(state.octave >= 0 && state.octave <= 6);
  check(state.defaultLength >= 1 && state.defaultLength <= 64);
  check(state.tempo >= 32 && state.tempo <= 255);
}

void checkTone(const ToneRequest& tone) {
  check(tone.soundUnits >= 0 && tone.silenceUnits >= 0);
  check(tone.soundUnits + tone.silenceUnits >= 1);
  if (tone.freqHz == 0) {
    check(tone.soundUnits == 0);  // a rest
  } else {
    // One semitone below octave 0's C up to one above octave 6's B.
    check(std::isfinite(tone.freqHz) && tone.freqHz >= 60 && tone.freqHz <= 8500);
  }
}

void playAndCheck(Speaker& speaker, ToneLog& log, const VirtualClock& clock,
                  std::string_view text) {
  MusicState expectedState = speaker.musicState();
  const MusicParse parse = parseMusic(text, expectedState);
  checkState(expectedState);
  check(parse.tones.size() <= text.size());
  for (const ToneRequest& tone : parse.tones) checkTone(tone);

  log.clear();
  const Cycles before = clock.now();
  const int result = speaker.playMusic(text);
  check((result == 0) == parse.valid);
  check(log.tones().size() == parse.tones.size());
  Cycles previousEnd = before;
  for (std::size_t i = 0; i < parse.tones.size(); ++i) {
    const ScheduledTone& played = log.tones()[i];
    const ToneRequest& asked = parse.tones[i];
    check(played.freqHz == asked.freqHz && played.soundUnits == asked.soundUnits &&
          played.silenceUnits == asked.silenceUnits);
    check(played.start >= previousEnd);  // never two at once
    previousEnd = played.start + (played.soundUnits + played.silenceUnits) * kCyclesPerToneUnit;
  }
  check(speaker.waitingCount() <= Speaker::kQueueCapacity);
  const MusicState& state = speaker.musicState();
  check(state.octave == expectedState.octave && state.tempo == expectedState.tempo &&
        state.defaultLength == expectedState.defaultLength &&
        state.articulation == expectedState.articulation &&
        state.background == expectedState.background);
  if (!state.background) check(clock.now() >= speaker.queueEnd());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(input.find('\n'), input.size());

  VirtualClock clock;
  HeadlessFrontEnd frontEnd(clock, false);
  ToneLog log;
  Console console(frontEnd, clock);
  Speaker speaker(console, log);
  playAndCheck(speaker, log, clock, input.substr(0, split));
  if (split < input.size()) playAndCheck(speaker, log, clock, input.substr(split + 1));
  return 0;
}
