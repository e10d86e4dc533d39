/*
 * Turns scheduled tones into 16-bit samples. add() converts clock cycles into a queue of segments
 * measured in samples, silences included, and render() uses up that queue one sample at a time,
 * whatever the buffer size. Pitch, phase and gain persist between calls, so a tone may span
 * several buffers.
 */
#include "console/square_wave.h"

#include <algorithm>
#include <cmath>

#include "console/clock.h"

namespace torvak {
namespace {

// Band-limited step correction around a discontinuity at phase 0 (t in 0..1, dt the phase step).
double polyBlep(double t, double dt) {
  // Just after the edge, t = 0 gives -1, which pulls a level of +1 to 0, the middle of the jump;
  // the correction shrinks to 0 at t = dt.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

double timerFrequency(double freqHz) {
  // Rounding the divisor down can only raise the pitch: an exact 2.5 becomes 2. Above the timer's
  // own rate the divisor would be 0, so the frequency is returned unchanged.
  const double divisor = std::floor(static_cast<double>(kTimerHz) / freqHz);
  return divisor >= 1 ? static_cast<double>(kTimerHz) / divisor : freqHz;
}

bool isAudibleTone(double freqHz, double sampleRateHz) {
  return freqHz > 0 && freqHz < SquareWaveSynth::kAudibleLimitHz && freqHz < sampleRateHz / 2;
}

SquareWaveSynth::SquareWaveSynth(int sampleRateHz, double clockCyclesPerSecond)
    : sampleRateHz_(sampleRateHz),
      samplesPerToneUnit_(static_cast<double>(kCyclesPerToneUnit) /
                          (clockCyclesPerSecond > 0 ? clockCyclesPerSecond : kTimerHz) *
                          sampleRateHz),
      rampStep_(1.0 / std::max(1.0, kRampSeconds * sampleRateHz)) {}

bool SquareWaveSynth::audible(double freqHz) const {
  return isAudibleTone(freqHz, sampleRateHz_);
}

void SquareWaveSynth::add(const ScheduledTone& tone) {
  // An idle synth starts the tone now: the gap before it has passed in real time already.
  if (!segments_.empty() && tone.start > queuedUntil_) {
    segments_.push_back({0, static_cast<double>(tone.start - queuedUntil_) /
                                static_cast<double>(kCyclesPerToneUnit) * samplesPerToneUnit_});
  }
  if (tone.soundUnits > 0) {
    const double freq = tone.freqHz > 0 ? timerFrequency(tone.freqHz) : 0;
    segments_.push_back({freq, tone.soundUnits * samplesPerToneUnit_});
  }
  if (tone.silenceUnits > 0) segments_.push_back({0, tone.silenceUnits * samplesPerToneUnit_});
  // Kept in clock cycles rather than samples, so the next tone's start can be compared with it
  // directly.
  queuedUntil_ = std::max(queuedUntil_, tone.start) +
                 (tone.soundUnits + tone.silenceUnits) * kCyclesPerToneUnit;
}

void SquareWaveSynth::render(std::span<std::int16_t> out) {
  for (std::int16_t& sample : out) {
    double target = 0;
    if (!segments_.empty()) {
      Segment& segment = segments_.front();
      if (audible(segment.freqHz)) {
        target = 1;
        waveFreqHz_ = segment.freqHz;
      }
      segment.samples -= 1;
      if (segment.samples <= 0) {
        // The overshoot shortens the next segment, so rounding does not add up over a tune: 10.4
        // samples take 11 steps, and the remaining -0.6 is added to the next length.
        const double carry = segment.samples;
        segments_.pop_front();
        if (!segments_.empty()) segments_.front().samples += carry;
      }
    }
    gain_ =
        target > gain_ ? std::min(target, gain_ + rampStep_) : std::max(target, gain_ - rampStep_);
    if (gain_ == 0) {
      sample = 0;
      continue;
    }
    // A silent gap lets the last tone fade out at its own pitch.
    const double dt = waveFreqHz_ / sampleRateHz_;
    // The wave rises at phase 0 and falls at 0.5, hence one correction added and one, shifted by
    // half a period, subtracted.
    double value = phase_ < 0.5 ? 1.0 : -1.0;
    value += polyBlep(phase_, dt);
    value -= polyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
    sample = static_cast<std::int16_t>(std::lround(gain_ * kAmplitude * value));
    phase_ += dt;
    if (phase_ >= 1) phase_ -= std::floor(phase_);
  }
}

}  // namespace torvak
