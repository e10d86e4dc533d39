#pragma once

#include <chrono>
#include <optional>

#include "console/text_screen.h"
#include "console/vga/vga_blink.h"
#include "console/vga/vga_image.h"
#include "console/vga/vga_rasteriser.h"

namespace torvak {

// How a front end that shows the VGA picture (the window, the page) shows it.
struct VgaPictureOptions {
  bool monochrome = false;
  bool blink = true;
};

// A draw that is due. The picture is up to date; these cells of it changed since the last draw
// (none: it looks as before, but what was drawn from it is lost and must be drawn again).
struct VgaPictureUpdate {
  std::optional<CellRect> changedCells;
};

// The text screen as a VGA card shows it, for a front end that draws it: the screen presented
// last, the blink phase it was drawn in and its 720 x 400 picture. It says when a draw is due (a
// screen that looks different, a blink change that something on screen follows, a redraw asked
// for) and which cells changed, so that only those are drawn; otherwise the front end sleeps
// until nextBlinkChange.
class VgaPicture {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // The blink phases count from `start`.
  VgaPicture(VgaPictureOptions options, TimePoint start);

  const VgaPictureOptions& options() const { return options_; }
  const TextScreen& screen() const { return shown_; }
  // 720 x 400 as of the last update (empty before the first).
  const RgbImage& image() const { return image_; }

  // The screen to show from now on.
  void show(const TextScreen& screen);
  // What was drawn is lost (a window uncovered or resized): the next update is due.
  void redrawAll() { drawDue_ = true; }
  // When a draw is due at `now`: brings image() up to date and says what changed, and counts the
  // picture as drawn. None when the one drawn last still looks right.
  std::optional<VgaPictureUpdate> update(TimePoint now);
  // When the next blink change that shows on screen comes; none when nothing blinks.
  std::optional<TimePoint> nextBlinkChange(TimePoint now) const;

 private:
  VgaPictureOptions options_;
  TimePoint start_;
  TextScreen shown_;
  bool shownBlinks_ = false;
  bool drawDue_ = true;
  VgaBlinkPhase drawnPhase_;
  // What image_ shows, once it shows anything.
  std::optional<TextScreen> imageScreen_;
  VgaRasterOptions imageLooks_;
  RgbImage image_;
};

}  // namespace torvak
