#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/clock.h"
#include "console/front_end.h"
#include "console/vga/vga_picture.h"
#include "console/web/screen_rows_text.h"

namespace torvak {

// The text machine as a VGA card shows it, on the page's canvas. It hands the page only the cells
// that changed, when the screen changed or a blink phase flips while something blinks, and the
// text of the rows whose characters changed, for the page's copy that a screen reader reads. Its
// waits suspend the program (the build's Asyncify) until a key event or a single timer wakes it,
// so an idle page does nothing.
class WebFrontEnd final : public FrontEnd {
 public:
  WebFrontEnd(const RealClock& clock, VgaPictureOptions options);

  void present(const TextScreen& screen) override;
  void poll(KeyQueue& keys) override;
  void waitForKey(KeyQueue& keys) override;
  void waitUntil(KeyQueue& keys, Cycles deadline) override;
  bool isMonochrome() const override { return picture_.options().monochrome; }
  // From the page's own thread: the program has only that one.
  void wake() override;

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  void takeKeys(KeyQueue& keys);
  // Sleeps until `until` (none: without limit) or the next blink change; a key ends a sleep
  // without limit.
  void sleep(std::optional<TimePoint> until);
  void drawIfDue();
  bool woken();

  const RealClock& clock_;
  VgaPicture picture_;
  // The picture as the page's canvas takes it, 720 x 400 RGBA; kept up to date where it changed.
  std::vector<std::uint8_t> rgba_;
  ScreenRowsText rowsText_;
  bool typing_ = false;
};

}  // namespace torvak
