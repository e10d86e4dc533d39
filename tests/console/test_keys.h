#pragma once

#include <vector>

#include "console/headless/tone_log.h"
#include "console/keys.h"

// Keys by name, and the beeps that refuse them, for tests of every layer.
namespace torvak::testing {

inline const Key kEnter = characterKey(keycode::kEnter);
inline const Key kEsc = characterKey(keycode::kEscape);
inline const Key kBackspace = characterKey(keycode::kBackspace);
inline const Key kTab = characterKey(keycode::kTab);
inline const Key kHome = extendedKey(scancode::kHome);
inline const Key kEnd = extendedKey(scancode::kEnd);
inline const Key kLeft = extendedKey(scancode::kLeft);
inline const Key kRight = extendedKey(scancode::kRight);
inline const Key kUp = extendedKey(scancode::kUp);
inline const Key kDown = extendedKey(scancode::kDown);
inline const Key kPageUp = extendedKey(scancode::kPageUp);
inline const Key kPageDown = extendedKey(scancode::kPageDown);
inline const Key kInsert = extendedKey(scancode::kInsert);
inline const Key kDelete = extendedKey(scancode::kDelete);
inline const Key kF1 = extendedKey(scancode::kF1);

// The 200 Hz tones of two ticks with which a key is refused.
inline int beepsIn(const std::vector<ScheduledTone>& tones) {
  int count = 0;
  for (const auto& tone : tones) count += tone.freqHz == 200 && tone.soundUnits == 64;
  return count;
}

}  // namespace torvak::testing
