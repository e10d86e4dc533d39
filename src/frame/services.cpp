/*
 * Gives the screens their shared helpers for sound, colours, seeding and padded text. Speaker
 * calls return a failure number, and a nonzero one goes to handleTrappedError, which records it
 * and lets the program go on unless memory ran out.
 */
#include "frame/services.h"

#include <new>

namespace torvak {

void handleTrappedError(Program& program, int errorNumber) {
  program.frame.lastErrorCode = errorNumber;
  // The code is recorded before the throw, so it can still be read after unwinding.
  if (errorNumber == error::kOutOfMemory) throw std::bad_alloc();
}

void sound(Program& program, double freqHz, double ticks) {
  if (int failure = program.speaker.sound(freqHz, ticks)) handleTrappedError(program, failure);
}

void playMusic(Program& program, std::string_view text) {
  if (int failure = program.speaker.playMusic(text)) handleTrappedError(program, failure);
}

void setColourStyle(Program& program, int style) {
  const ColourStyle& colours = colourStyle(program.frame.colourStyles, style);
  program.console.setColours(colours.foreground, colours.background);
}

void reseedRandom(Program& program) {
  if (program.options.seed) {
    // Distinct, reproducible seeds for start-up and every turn of a seeded run.
    constexpr std::uint64_t kGoldenRatio64 = 0x9E3779B97F4A7C15ULL;
    // The unsigned product wraps around harmlessly. Successive calls add 0, 1, 2 and so on, so a
    // run repeats only if it reseeds equally often.
    program.random.seedInteger(*program.options.seed * kGoldenRatio64 + program.reseedCount++);
  } else {
    program.random.randomize(secondsSinceMidnight(program.console.clock()));
  }
}

std::string rightAligned(long long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

std::string spaces(int count) {
  return std::string(count > 0 ? count : 0, ' ');
}

std::string repeated(std::uint8_t ch, int count) {
  return std::string(count > 0 ? count : 0, static_cast<char>(ch));
}

}  // namespace torvak
