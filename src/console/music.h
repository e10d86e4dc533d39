#pragma once

#include <string_view>
#include <vector>

namespace torvak {

enum class Articulation { Normal, Legato, Staccato };

// What a music string leaves behind for the next one.
struct MusicState {
  int octave = 4;         // 0..6
  int defaultLength = 4;  // 1..64, 4 = quarter note
  int tempo = 120;        // quarter notes per minute, 32..255
  Articulation articulation = Articulation::Normal;
  bool background = false;
};

// One entry of the speaker's queue, durations in 1/32 clock tick. A rest has frequency 0.
struct ToneRequest {
  double freqHz = 0;
  int soundUnits = 0;
  int silenceUnits = 0;
  friend bool operator==(const ToneRequest&, const ToneRequest&) = default;
};

struct MusicParse {
  std::vector<ToneRequest> tones;  // everything before an error, if any
  bool valid = true;               // false: an illegal command or value was met
};

// Turns a music string into tones, updating `state` as its commands say.
MusicParse parseMusic(std::string_view text, MusicState& state);

// Frequency of semitone 0..11 (C..B) in an octave, from the timer divisors.
double noteFrequency(int octave, int semitone);

}  // namespace torvak
