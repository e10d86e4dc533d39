#include "console/vga/picture_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace torvak {
namespace {

// A picture whose every pixel differs from its neighbours, so that a wrong source shows.
RgbImage numberedPicture(int salt) {
  RgbImage picture(kVgaWidth, kVgaHeight);
  for (int y = 0; y < kVgaHeight; ++y) {
    for (int x = 0; x < kVgaWidth; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kVgaWidth + x) * 3;
      picture.pixels[i] = static_cast<std::uint8_t>(x);
      picture.pixels[i + 1] = static_cast<std::uint8_t>(y);
      picture.pixels[i + 2] = static_cast<std::uint8_t>((x >> 8) | (y >> 8) << 2 | salt << 4);
    }
  }
  return picture;
}

std::uint32_t pixelOf(const RgbImage& picture, int x, int y) {
  return picture.at(x, y);
}

const int kWindowSizes[][2] = {{720, 540}, {1024, 768}, {1440, 1080}, {1920, 1080},
                               {700, 500}, {361, 271},  {1, 1},       {5000, 3}};

TEST(PictureScaler, EachWindowPixelShowsThePicturePixelUnderItsCentre) {
  const RgbImage picture = numberedPicture(0);
  for (const auto& size : kWindowSizes) {
    const PictureScaler scaler(size[0], size[1]);
    const PictureRect place = scaler.place();
    EXPECT_EQ(scaler.windowArea(0, 0, kVgaWidth, kVgaHeight), place);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(size[0]) * size[1], 0xDEAD);
    scaler.scale(picture, place, window.data(), size[0]);
    for (int y = 0; y < size[1]; ++y) {
      for (int x = 0; x < size[0]; ++x) {
        const bool inside =
            x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
        const std::uint32_t expected =
            inside ? pixelOf(picture, (2 * (x - place.x) + 1) * kVgaWidth / (2 * place.width),
                             (2 * (y - place.y) + 1) * kVgaHeight / (2 * place.height))
                   : 0xDEAD;
        ASSERT_EQ(window[static_cast<std::size_t>(y) * size[0] + x], expected)
            << size[0] << " x " << size[1] << " at " << x << ", " << y;
      }
    }
  }
}

// A part of the picture scaled again over the old window gives what scaling all of the new
// picture gives: no seams, no pixel shifted where parts meet.
TEST(PictureScaler, APartScaledAgainMatchesTheWhole) {
  const RgbImage before = numberedPicture(0);
  const int parts[][4] = {{0, 0, 9, 16},
                          {234, 208, 252, 224},
                          {711, 384, 720, 400},
                          {9, 16, 720, 400},
                          {100, 101, 103, 399}};
  for (const auto& size : kWindowSizes) {
    const PictureScaler scaler(size[0], size[1]);
    for (const auto& part : parts) {
      RgbImage after = before;
      const RgbImage other = numberedPicture(1);
      for (int y = part[1]; y < part[3]; ++y) {
        for (int x = part[0]; x < part[2]; ++x) {
          for (int c = 0; c < 3; ++c) {
            const std::size_t i = (static_cast<std::size_t>(y) * kVgaWidth + x) * 3 + c;
            after.pixels[i] = other.pixels[i];
          }
        }
      }
      std::vector<std::uint32_t> partly(static_cast<std::size_t>(size[0]) * size[1], 0);
      std::vector<std::uint32_t> whole = partly;
      scaler.scale(before, scaler.place(), partly.data(), size[0]);
      scaler.scale(after, scaler.windowArea(part[0], part[1], part[2], part[3]), partly.data(),
                   size[0]);
      scaler.scale(after, scaler.place(), whole.data(), size[0]);
      EXPECT_EQ(partly, whole) << size[0] << " x " << size[1] << ", part at " << part[0] << ", "
                               << part[1];
    }
  }
}

}  // namespace
}  // namespace torvak
