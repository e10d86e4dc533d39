/*
 * Checks where a 4:3 picture lies in an output of a given size, and which step counts and filter
 * go with it. Each row of one table goes through fitPicture, and the four results are compared on
 * their own, so a failure tells which of them is wrong.
 */
#include "console/vga/picture_fit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace torvak {
namespace {

using Scale = PictureScale;
constexpr PictureFilter kArea = PictureFilter::Area;
constexpr PictureFilter kNearest = PictureFilter::Nearest;

TEST(PictureFit, SizeStepsAndFilterForEachOutputAndScale) {
  struct Case {
    int width, height;
    Scale scale;
    PictureRect rect;
    // In each case these are the picture's width over 720 and its height over 400, rounded up:
    // 1560 x 1170 gives 2.17 and 2.93, so 3 and 3.
    int stepsX, stepsY;
    PictureFilter filter;
  };
  // Sizes and offsets round down. At 1170 x 2532 the height is 1170 * 3 / 4 = 877.5, so 877, and
  // the top bar is (2532 - 877) / 2 = 827. Whole takes the smaller step count of the two axes:
  // 2160 x 1200 has room for 3 across but 2 down, so 1440 x 1080.
  const Case cases[] = {
      // fill: the largest 4:3 that fits, centred, always the area filter
      {720, 540, Scale::Fill, {0, 0, 720, 540}, 1, 2, kArea},
      {1920, 1080, Scale::Fill, {240, 0, 1440, 1080}, 2, 3, kArea},  // full screen
      {1280, 1024, Scale::Fill, {0, 32, 1280, 960}, 2, 3, kArea},    // maximised
      {1024, 768, Scale::Fill, {0, 0, 1024, 768}, 2, 2, kArea},
      {3840, 2160, Scale::Fill, {480, 0, 2880, 2160}, 4, 6, kArea},
      {1001, 751, Scale::Fill, {0, 0, 1001, 750}, 2, 2, kArea},  // 750.75 rounds down
      {1001, 750, Scale::Fill, {0, 0, 1000, 750}, 2, 2, kArea},  // 1000 wide fits exactly
      {360, 270, Scale::Fill, {0, 0, 360, 270}, 1, 1, kArea},    // the window's smallest
      {390, 844, Scale::Fill, {0, 276, 390, 292}, 1, 1, kArea},  // a phone upright
      {1170, 2532, Scale::Fill, {0, 827, 1170, 877}, 2, 3, kArea},
      {2532, 1170, Scale::Fill, {486, 0, 1560, 1170}, 3, 3, kArea},  // on its side
      {5000, 3, Scale::Fill, {2498, 0, 4, 3}, 1, 1, kArea},
      {1, 1, Scale::Fill, {0, 0, 1, 1}, 1, 1, kArea},  // never empty, never outside
      {0, -5, Scale::Fill, {0, 0, 1, 1}, 1, 1, kArea},
      // whole: whole steps of 720 x 540 with their exact pixels, fitted below one step
      {720, 540, Scale::Whole, {0, 0, 720, 540}, 1, 2, kNearest},
      {1920, 1080, Scale::Whole, {240, 0, 1440, 1080}, 2, 3, kNearest},
      {1280, 1024, Scale::Whole, {280, 242, 720, 540}, 1, 2, kNearest},
      {2160, 1200, Scale::Whole, {360, 60, 1440, 1080}, 2, 3, kNearest},
      {3840, 2160, Scale::Whole, {480, 0, 2880, 2160}, 4, 6, kNearest},
      {719, 540, Scale::Whole, {0, 0, 719, 539}, 1, 2, kArea},
      {360, 540, Scale::Whole, {0, 135, 360, 270}, 1, 1, kArea},
      {1, 1, Scale::Whole, {0, 0, 1, 1}, 1, 1, kArea},
  };
  for (const Case& c : cases) {
    const PictureFit fit = fitPicture(c.width, c.height, c.scale);
    // The scale belongs in the label because sizes such as 1920 x 1080 occur under both.
    const auto name = ::testing::Message() << c.width << " x " << c.height
                                           << (c.scale == Scale::Fill ? " fill" : " whole");
    EXPECT_EQ(fit.rect, c.rect) << name << ": " << fit.rect.x << ", " << fit.rect.y << ", "
                                << fit.rect.width << " x " << fit.rect.height;
    EXPECT_EQ(fit.stepsX, c.stepsX) << name;
    EXPECT_EQ(fit.stepsY, c.stepsY) << name;
    EXPECT_EQ(fit.filter, c.filter) << name;
  }
}

}  // namespace
}  // namespace torvak
