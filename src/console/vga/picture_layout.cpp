/*
 * Centres a 4:3 rectangle in an output area, as a whole multiple of 720 x 540 or, where not even
 * one fits, shrunk until the tighter side is filled.
 */
#include "console/vga/picture_layout.h"

#include <algorithm>
#include <cmath>

namespace torvak {

PictureRect placePicture(int outputWidth, int outputHeight) {
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  // 1920 x 1200 gives min(2, 2) = 2 steps: 1440 x 1080 at (240, 60).
  const int steps = std::min(outputWidth / kPictureWidth, outputHeight / kPictureHeight);
  PictureRect rect;
  if (steps >= 1) {
    rect.width = kPictureWidth * steps;
    rect.height = kPictureHeight * steps;
  } else {
    const double scale = std::min(static_cast<double>(outputWidth) / kPictureWidth,
                                  static_cast<double>(outputHeight) / kPictureHeight);
    rect.width = std::clamp(static_cast<int>(std::lround(kPictureWidth * scale)), 1, outputWidth);
    rect.height =
        std::clamp(static_cast<int>(std::lround(kPictureHeight * scale)), 1, outputHeight);
  }
  rect.x = (outputWidth - rect.width) / 2;
  rect.y = (outputHeight - rect.height) / 2;
  return rect;
}

}  // namespace torvak
