#include "console/square_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "console/clock.h"

namespace torvak {
namespace {

constexpr int kRate = 44100;

ScheduledTone tone(double freqHz, int soundUnits, int silenceUnits = 0, Cycles start = 0) {
  return ScheduledTone{start, freqHz, soundUnits, silenceUnits};
}

std::vector<std::int16_t> render(SquareWaveSynth& synth, std::size_t count) {
  std::vector<std::int16_t> samples(count);
  synth.render(samples);
  return samples;
}

double samplesPerUnit(double speed = 1) {
  return static_cast<double>(kCyclesPerToneUnit) / kTimerHz / speed * kRate;
}

double energy(const std::vector<std::int16_t>& samples) {
  double sum = 0;
  for (auto s : samples) sum += static_cast<double>(s) * s;
  return sum;
}

int largestStep(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int largest = 0;
  for (std::size_t i = from + 1; i < to && i < samples.size(); ++i) {
    largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
  }
  return largest;
}

// Indices where the wave goes from below zero to zero or above.
std::vector<std::size_t> risingCrossings(const std::vector<std::int16_t>& samples) {
  std::vector<std::size_t> at;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) at.push_back(i);
  }
  return at;
}

TEST(SquareWaveSynth, FourHundredFortyHertzHasItsPeriod) {
  SquareWaveSynth synth(kRate, kTimerHz);
  synth.add(tone(440, 640));  // about 1.1 s
  const auto samples = render(synth, kRate);
  const auto crossings = risingCrossings(samples);
  ASSERT_GE(crossings.size(), 400u);
  const double period = static_cast<double>(crossings.back() - crossings.front()) /
                        static_cast<double>(crossings.size() - 1);
  EXPECT_NEAR(period, kRate / 440.0, 0.1);
  EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 0.9 * SquareWaveSynth::kAmplitude);
}

TEST(SquareWaveSynth, InaudibleToneAndRestsAreSilence) {
  SquareWaveSynth synth(kRate, kTimerHz);
  synth.add(tone(30000, 32));  // the dice rattle's gap
  synth.add(tone(0, 32));      // a music rest
  synth.add(tone(22050, 32));  // Nyquist
  EXPECT_EQ(energy(render(synth, 4 * kRate / 10)), 0);
  EXPECT_TRUE(synth.idle());
}

TEST(SquareWaveSynth, ToneLastsItsUnitsScaledBySpeed) {
  for (double speed : {1.0, 2.0}) {
    SquareWaveSynth synth(kRate, kTimerHz * speed);
    synth.add(tone(200, 64, 32));
    const auto samples = render(synth, kRate / 2);
    std::size_t last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      if (samples[i] != 0) last = i;
    }
    const double expectedEnd = 64 * samplesPerUnit(speed);
    // The sound stops within the fade-out after its length; the silence after it is silent.
    EXPECT_GT(static_cast<double>(last), expectedEnd - 1) << speed;
    EXPECT_LT(static_cast<double>(last), expectedEnd + SquareWaveSynth::kRampSeconds * kRate + 2)
        << speed;
  }
}

TEST(SquareWaveSynth, TonesFollowEachOtherWithoutClicks) {
  SquareWaveSynth synth(kRate, kTimerHz);
  synth.add(tone(300, 64));
  synth.add(tone(500, 64));
  synth.add(tone(30000, 32));  // stop
  synth.add(tone(99, 3));      // a click of the rattle
  const auto samples = render(synth, kRate);
  const auto firstEnd = static_cast<std::size_t>(64 * samplesPerUnit());
  const int withinTone = largestStep(samples, 0, firstEnd - 10);
  // Going from one pitch to the next makes no step larger than the wave's own edges.
  EXPECT_LE(largestStep(samples, firstEnd - 10, firstEnd + 10), withinTone);
  // Start, stop and the short click fade in and out.
  const int rampStep =
      static_cast<int>(2 * SquareWaveSynth::kAmplitude / (SquareWaveSynth::kRampSeconds * kRate)) +
      2;
  const auto secondEnd = static_cast<std::size_t>(128 * samplesPerUnit());
  EXPECT_LE(std::abs(samples[0]), rampStep);
  EXPECT_LE(largestStep(samples, secondEnd - 5, samples.size()), withinTone);
  for (std::size_t i = secondEnd + 100; i < samples.size(); ++i) {
    if (samples[i] != 0) {
      EXPECT_LE(std::abs(samples[i]), rampStep) << "click starts abruptly at " << i;
      break;
    }
  }
  EXPECT_GT(energy(std::vector<std::int16_t>(samples.begin() + secondEnd + 100, samples.end())), 0);
}

TEST(SquareWaveSynth, ManyShortTonesKeepTheirTotalLength) {
  // A 1/32-tick tone is 75.7 samples; the fractions carry over instead of adding up errors.
  SquareWaveSynth synth(kRate, kTimerHz);
  for (int i = 0; i < 1000; ++i) synth.add(tone(i % 2 ? 1000 : 30000, 1));
  const auto total = static_cast<std::size_t>(1000 * samplesPerUnit());
  render(synth, total - 2);
  EXPECT_FALSE(synth.idle());
  render(synth, 2 + static_cast<std::size_t>(SquareWaveSynth::kRampSeconds * kRate) + 2);
  EXPECT_TRUE(synth.idle());
}

TEST(SquareWaveSynth, ALaterStartKeepsTheSilenceBeforeItWhileOthersStillSound) {
  SquareWaveSynth synth(kRate, kTimerHz);
  synth.add(tone(500, 32, 0, 0));
  // Starts 64 units in, 32 after the first ends: a rest of one tick between them.
  synth.add(tone(500, 32, 0, 64 * kCyclesPerToneUnit));
  const auto samples = render(synth, static_cast<std::size_t>(100 * samplesPerUnit()));
  const auto at = [&](double units) { return static_cast<std::size_t>(units * samplesPerUnit()); };
  const auto part = [&](double from, double to) {
    return energy(std::vector<std::int16_t>(samples.begin() + at(from), samples.begin() + at(to)));
  };
  EXPECT_GT(part(1, 31), 0);
  EXPECT_EQ(part(33, 63), 0);
  EXPECT_GT(part(65, 95), 0);

  // Once the synth has gone quiet, a tone whose start is past plays at once.
  SquareWaveSynth later(kRate, kTimerHz);
  later.add(tone(500, 32, 0, 0));
  render(later, static_cast<std::size_t>(40 * samplesPerUnit()));
  ASSERT_TRUE(later.idle());
  later.add(tone(500, 32, 0, 1000 * kCyclesPerToneUnit));
  EXPECT_GT(energy(render(later, static_cast<std::size_t>(10 * samplesPerUnit()))), 0);
}

}  // namespace
}  // namespace torvak
