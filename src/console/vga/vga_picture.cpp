/*
 * Holds the screen shown last beside the image rasterised from an earlier one. show only records
 * the screen and marks a draw as due; update does the rasterising, so image() lags until update
 * runs. A blink flip can make a draw due without any call to show.
 */
#include "console/vga/vga_picture.h"

namespace torvak {

VgaPicture::VgaPicture(VgaPictureOptions options, TimePoint start)
    : options_(options), start_(start) {}

void VgaPicture::show(const TextScreen& screen) {
  if (screen.sameImage(shown_)) return;
  shown_ = screen;
  shownBlinks_ = hasVisibleBlink(shown_);
  drawDue_ = true;
}

std::optional<VgaPictureUpdate> VgaPicture::update(TimePoint now) {
  const VgaBlinkPhase phase = vgaBlinkPhase(now - start_, options_.blink);
  if (!drawDue_ && !vgaBlinkRedrawDue(drawnPhase_, phase, shownBlinks_, shown_.cursorVisible))
    return std::nullopt;
  drawnPhase_ = phase;
  drawDue_ = false;
  const VgaRasterOptions looks{
      .display = options_.monochrome ? VgaDisplay::Monochrome : VgaDisplay::Colour,
      .blinkingCharactersShown = phase.charactersShown,
      .cursorShown = phase.cursorShown};
  // The first update has nothing to compare with, so the default CellRect draws the whole screen.
  // Later ones compare with what image_ holds, including the blink phase it was drawn in.
  const std::optional<CellRect> cells =
      imageScreen_ ? changedCells(*imageScreen_, imageLooks_, shown_, looks) : CellRect{};
  if (cells) {
    if (image_.width != kVgaWidth) image_ = RgbImage(kVgaWidth, kVgaHeight);
    rasteriseCells(shown_, looks, *cells, image_);
    imageScreen_ = shown_;
    imageLooks_ = looks;
  }
  return VgaPictureUpdate{cells};
}

std::optional<VgaPicture::TimePoint> VgaPicture::nextBlinkChange(TimePoint now) const {
  const auto change =
      nextVgaBlinkChange(now - start_, shownBlinks_, shown_.cursorVisible, options_.blink);
  if (!change) return std::nullopt;
  return start_ + std::chrono::duration_cast<TimePoint::duration>(*change);
}

}  // namespace torvak
