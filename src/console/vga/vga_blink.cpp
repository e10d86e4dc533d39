/*
 * Derives both blink signals from the time elapsed alone, by turning it into a frame number and
 * seeing whether the count of whole blink periods is even. No state is kept, so a caller may ask
 * about any moment in any order.
 */
#include "console/vga/vga_blink.h"

#include <algorithm>
#include <cstdint>

namespace torvak {
namespace {

using std::chrono::nanoseconds;

std::int64_t frameAt(nanoseconds elapsed) {
  // Times before the start count as frame 0.
  return std::max<std::int64_t>(0, elapsed.count()) * kVgaFramesPerSecond / 1'000'000'000;
}

// The first moment at which frame `frame` has begun.
nanoseconds frameStart(std::int64_t frame) {
  // Rounded up, so that frameAt() of the result is the frame itself: frame 8 starts at 114285715
  // ns, and one nanosecond earlier is still frame 7.
  return nanoseconds((frame * 1'000'000'000 + kVgaFramesPerSecond - 1) / kVgaFramesPerSecond);
}

nanoseconds nextMultipleStart(nanoseconds elapsed, int frames) {
  // Strictly later: frame 8 with a period of 8 gives 16.
  return frameStart((frameAt(elapsed) / frames + 1) * frames);
}

}  // namespace

VgaBlinkPhase vgaBlinkPhase(nanoseconds elapsed, bool blinkEnabled) {
  if (!blinkEnabled) return {};
  const std::int64_t frame = frameAt(elapsed);
  return {(frame / kCharacterBlinkFrames) % 2 == 0, (frame / kCursorBlinkFrames) % 2 == 0};
}

std::optional<nanoseconds> nextVgaBlinkChange(nanoseconds elapsed, bool charactersBlink,
                                              bool cursorBlinks, bool blinkEnabled) {
  if (!blinkEnabled) return std::nullopt;
  // The cursor's period divides the characters', so it alone decides when both are wanted.
  if (cursorBlinks) return nextMultipleStart(elapsed, kCursorBlinkFrames);
  if (charactersBlink) return nextMultipleStart(elapsed, kCharacterBlinkFrames);
  return std::nullopt;
}

bool vgaBlinkRedrawDue(VgaBlinkPhase drawn, VgaBlinkPhase now, bool charactersBlink,
                       bool cursorBlinks) {
  return (charactersBlink && now.charactersShown != drawn.charactersShown) ||
         (cursorBlinks && now.cursorShown != drawn.cursorShown);
}

}  // namespace torvak
