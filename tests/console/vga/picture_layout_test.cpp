#include "console/vga/picture_layout.h"

#include <gtest/gtest.h>

namespace torvak {
namespace {

TEST(PictureLayout, WholeStepsOfFourToThreeCentredWithBars) {
  struct Case {
    int width, height;
    PictureRect rect;
  };
  const Case cases[] = {
      {720, 540, {0, 0, 720, 540}},        // the window's first size
      {1440, 1080, {0, 0, 1440, 1080}},    // HiDPI: twice the pixels
      {1920, 1080, {240, 0, 1440, 1080}},  // full screen on a wide display: bars left and right
      {1000, 1000, {140, 230, 720, 540}},  // no room for two steps: one, centred
      {2160, 1200, {360, 60, 1440, 1080}},
      {360, 540, {0, 135, 360, 270}},  // smaller than one step: fitted, still 4:3
      {1, 1, {0, 0, 1, 1}},            // never nothing, never outside
      {0, 0, {0, 0, 1, 1}},
      {5000, 3, {2498, 0, 4, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placePicture(c.width, c.height), c.rect) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace torvak
