/*
 * Parses a music string in one pass: Reader hands out upper-cased commands and their numbers, and
 * each note or rest becomes a tone request in units of 1/32 tick. Octave, length, tempo and
 * articulation live in the caller's MusicState, so they carry over from one string to the next. An
 * error ends the parse, but the tones and state changes made before it remain.
 */
#include "console/music.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include "console/clock.h"

namespace torvak {
namespace {

// Timer divisors of octave 0; each octave up halves them.
constexpr std::array<double, 12> kOctaveZeroDivisors = {18078, 17016, 16070, 15225, 14463, 13559,
                                                        12761, 12052, 11418, 10847, 10220, 9642};
// Semitone of A..G.
constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};
// Units of 1/32 tick in a whole note at tempo 1.
constexpr double kWholeNoteUnitsAtTempoOne = 139825.0;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void skipSeparators() {
    while (pos_ < text_.size() && isSeparator(text_[pos_])) ++pos_;
  }
  bool atEnd() {
    skipSeparators();
    return pos_ >= text_.size();
  }
  // Does no bounds check and skips no separators: call it only after atEnd() was false or peek()
  // gave a character.
  char next() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++]))); }
  std::optional<char> peek() {
    skipSeparators();
    if (pos_ >= text_.size()) return std::nullopt;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
  }
  // A run of digits; none when the next character is not a digit. Overlong numbers saturate.
  std::optional<int> number() {
    skipSeparators();
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      return std::nullopt;
    }
    long value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      // The cap keeps the value within int and still far outside every range the commands accept,
      // so an overlong number is refused instead of wrapping into a legal one.
      value = std::min(value * 10 + (text_[pos_] - '0'), 1000000L);
      ++pos_;
    }
    return static_cast<int>(value);
  }

 private:
  static bool isSeparator(char c) { return c == ' ' || c == ',' || c == ';'; }
  std::string_view text_;
  std::size_t pos_ = 0;
};

bool inRange(int value, int low, int high) {
  return value >= low && value <= high;
}

// Length in units of a note of `length` (1 = whole) with `dots`, at `tempo`.
int noteUnits(int length, int dots, int tempo) {
  // A quarter note at tempo 120 gives 139825 / 120 / 4 = 291.3, so 291 units; one dot adds half of
  // that, 436.95, so 437. Rounding comes last, so the dots work on the exact length.
  double units = kWholeNoteUnitsAtTempoOne / tempo / length;
  double addition = units;
  for (int i = 0; i < dots; ++i) {
    addition /= 2;
    units += addition;
  }
  return std::max(1, static_cast<int>(std::lround(units)));
}

int soundingUnits(int units, Articulation articulation) {
  switch (articulation) {
    case Articulation::Legato:
      return units;
    case Articulation::Staccato:
      return static_cast<int>(std::lround(units / 2.0));
    case Articulation::Normal:
      break;
  }
  // Seven eighths sound: of 291 units 254.6, rounded to 255, leaving 36 silent.
  return static_cast<int>(std::lround(units * 7.0 / 8.0));
}

int countDots(Reader& reader) {
  int dots = 0;
  // peek() skips separators, so dots may stand apart from their note; at the end of the text it
  // gives none and the loop stops.
  while (reader.peek() == '.') {
    reader.next();
    ++dots;
  }
  return dots;
}

}  // namespace

// The semitone indexes the table unchecked and must be 0..11. The octave may be any small integer:
// semitone 9 in octave 2 divides 10847 by 4, giving 2711.75 and about 440 Hz.
double noteFrequency(int octave, int semitone) {
  return static_cast<double>(kTimerHz) / (kOctaveZeroDivisors[semitone] / std::ldexp(1.0, octave));
}

MusicParse parseMusic(std::string_view text, MusicState& state) {
  MusicParse result;
  Reader reader(text);
  auto fail = [&result] {
    result.valid = false;
    return result;
  };
  while (!reader.atEnd()) {
    const char command = reader.next();
    if (command >= 'A' && command <= 'G') {
      int semitone = kLetterSemitone[command - 'A'];
      int octave = state.octave;
      if (auto accidental = reader.peek(); accidental == '#' || accidental == '+') {
        reader.next();
        ++semitone;
      } else if (accidental == '-') {
        reader.next();
        --semitone;
      }
      // A flat C or sharp B crosses into the next octave: C- in octave 4 becomes semitone 11 of
      // octave 3. Only the local octave moves, so later notes keep the state's octave, and it may
      // reach -1 or 7 here.
      if (semitone < 0) {
        semitone += 12;
        --octave;
      } else if (semitone > 11) {
        semitone -= 12;
        ++octave;
      }
      int length = state.defaultLength;
      if (auto n = reader.number()) {
        if (!inRange(*n, 1, 64)) return fail();
        length = *n;
      }
      const int units = noteUnits(length, countDots(reader), state.tempo);
      const int sounding = soundingUnits(units, state.articulation);
      // Silence is the remainder, not rounded by itself, so both parts add up to the note's full
      // length.
      result.tones.push_back({noteFrequency(octave, semitone), sounding, units - sounding});
    } else if (command == 'P') {
      int length = state.defaultLength;
      if (auto n = reader.number()) {
        if (!inRange(*n, 1, 64)) return fail();
        length = *n;
      }
      result.tones.push_back({0, 0, noteUnits(length, countDots(reader), state.tempo)});
    } else if (command == 'O' || command == 'L' || command == 'T') {
      auto n = reader.number();
      if (!n) return fail();
      if (command == 'O') {
        if (!inRange(*n, 0, 6)) return fail();
        state.octave = *n;
      } else if (command == 'L') {
        if (!inRange(*n, 1, 64)) return fail();
        state.defaultLength = *n;
      } else {
        if (!inRange(*n, 32, 255)) return fail();
        state.tempo = *n;
      }
    } else if (command == '>') {
      // Steps past either end stay at 0 or 6, whereas an O command out of range fails the parse.
      state.octave = std::min(state.octave + 1, 6);
    } else if (command == '<') {
      state.octave = std::max(state.octave - 1, 0);
    } else if (command == 'M') {
      auto mode = reader.peek();
      if (!mode) return fail();
      reader.next();
      switch (*mode) {
        case 'B':
          state.background = true;
          break;
        case 'F':
          state.background = false;
          break;
        case 'N':
          state.articulation = Articulation::Normal;
          break;
        case 'L':
          state.articulation = Articulation::Legato;
          break;
        case 'S':
          state.articulation = Articulation::Staccato;
          break;
        default:
          return fail();
      }
    } else {
      return fail();
    }
  }
  return result;
}

}  // namespace torvak
