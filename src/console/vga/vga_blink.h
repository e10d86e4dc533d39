#pragma once

#include <chrono>
#include <optional>

// The VGA's two blink signals, counted in frames of its 70 Hz picture: blinking characters change
// every 16 frames (228.6 ms), the cursor every 8.
namespace torvak {

inline constexpr int kVgaFramesPerSecond = 70;
inline constexpr int kCharacterBlinkFrames = 16;
inline constexpr int kCursorBlinkFrames = 8;

struct VgaBlinkPhase {
  bool charactersShown = true;
  bool cursorShown = true;
  friend bool operator==(const VgaBlinkPhase&, const VgaBlinkPhase&) = default;
};

// The phase `elapsed` after the picture started; without blinking everything is shown.
VgaBlinkPhase vgaBlinkPhase(std::chrono::nanoseconds elapsed, bool blinkEnabled);

// When the next phase change that matters comes, counted from the picture's start: none when
// nothing on screen blinks (or blinking is off).
std::optional<std::chrono::nanoseconds> nextVgaBlinkChange(std::chrono::nanoseconds elapsed,
                                                           bool charactersBlink, bool cursorBlinks,
                                                           bool blinkEnabled);

// Whether a picture drawn in phase `drawn` looks different in phase `now`: only the signals that
// something on screen follows count.
bool vgaBlinkRedrawDue(VgaBlinkPhase drawn, VgaBlinkPhase now, bool charactersBlink,
                       bool cursorBlinks);

}  // namespace torvak
