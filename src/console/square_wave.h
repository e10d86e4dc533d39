#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "console/audio_out.h"

namespace torvak {

// The PC speaker as samples: square waves for the speaker's tones, played back to back in the
// order they were queued. Pure: it fills whatever buffer it is given, so the audio device's
// callback and the tests use it alike.
//
// The phase runs on across tones and the loudness ramps over about a millisecond at every start
// and stop, so nothing clicks; edges are band-limited (polyBLEP) to keep high tones from
// aliasing, and tones the ear or the sample rate cannot carry are silence.
class SquareWaveSynth {
 public:
  static constexpr double kAmplitude = 8000;
  static constexpr double kRampSeconds = 0.001;
  static constexpr double kAudibleLimitHz = 20000;

  // Tones are measured in clock cycles; `clockCyclesPerSecond` is how many pass in a second of
  // real time (more than the timer's rate on a clock that runs fast).
  SquareWaveSynth(int sampleRateHz, double clockCyclesPerSecond);

  void add(const ScheduledTone& tone);
  void render(std::span<std::int16_t> out);
  // Nothing queued and nothing still sounding.
  bool idle() const { return segments_.empty() && gain_ == 0; }
  // Drops every queued tone; what is sounding fades out.
  void clear() { segments_.clear(); }

 private:
  struct Segment {
    double freqHz;   // 0: silence
    double samples;  // samples left, with the fraction carried to the next segment
  };
  bool audible(double freqHz) const;

  double sampleRateHz_;
  double samplesPerToneUnit_;
  double rampStep_;
  std::deque<Segment> segments_;
  double phase_ = 0;  // 0..1 through the current period
  double waveFreqHz_ = 0;
  double gain_ = 0;
  // Where the queued tones end on the clock: a tone that starts later than that, while others
  // still sound, is preceded by the silence the speaker had between them.
  Cycles queuedUntil_ = 0;
};

// The speaker sounds the frequency its timer divisor gives, not quite the one asked for.
double timerFrequency(double freqHz);
// Whether a tone of the speaker is heard: tones beyond hearing or the sample rate (the dice's
// rattle among them) are silence.
bool isAudibleTone(double freqHz, double sampleRateHz);

}  // namespace torvak
