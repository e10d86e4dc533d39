/*
 * Checks the scaling of a 720 x 400 VGA picture into a window buffer, pixel by pixel. Test
 * pictures are either numbered, with no two pixels alike, or rasterised text; the scaled window is
 * compared with a plain calculation of each pixel, or with another scaling that must give the
 * same. A scaler built without a scale is held to nearest sampling, one with Fill to the exact
 * area mean. The tests of parts rely on windowArea, which tells what must be scaled again after a
 * change, and on scale writing just that area.
 */
#include "console/vga/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "console/vga/vga_rasteriser.h"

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
      // The low bytes of x and y repeat after 256, so the third byte holds the rest: x >> 8 in
      // bits 0 and 1, y >> 8 in bit 2, the salt from bit 4 on. Pixel (300, 260) with salt 1 is 44,
      // 4, 21. Pictures of salt 0 and 1 therefore differ in every pixel.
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
    // The filler stays wherever scale does not write, so a pixel written outside the picture's
    // place shows up below.
    std::vector<std::uint32_t> window(static_cast<std::size_t>(size[0]) * size[1], 0xDEAD);
    scaler.scale(picture, place, window.data(), size[0]);
    for (int y = 0; y < size[1]; ++y) {
      for (int x = 0; x < size[0]; ++x) {
        const bool inside =
            x >= place.x && x < place.x + place.width && y >= place.y && y < place.y + place.height;
        // The centre of window pixel x lies at x + 1/2; doubling both sides keeps the sum in whole
        // numbers. At a width of 1440, offset 1 gives 3 * 720 / 2880 = 0 and offset 2 gives 5 *
        // 720 / 2880 = 1, so each source pixel is shown twice.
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
  // Left, top, right and bottom in VGA pixels, right and bottom excluded. Some parts follow the 9
  // x 16 character cells, such as the first and the last cell; the one from (100, 101) cuts
  // through them.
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
      // The window still holds the old picture here, so a pixel that windowArea leaves out keeps
      // its old value and differs from `whole`. A part may also reach no pixel at all: at 1 x 1
      // the window shows just (360, 200), which the first cell does not contain.
      scaler.scale(after, scaler.windowArea(part[0], part[1], part[2], part[3]), partly.data(),
                   size[0]);
      scaler.scale(after, scaler.place(), whole.data(), size[0]);
      EXPECT_EQ(partly, whole) << size[0] << " x " << size[1] << ", part at " << part[0] << ", "
                               << part[1];
    }
  }
}

// Scales all of `picture` into a window of `size`, black around.
std::vector<std::uint32_t> scaledWindow(const PictureScaler& scaler, const RgbImage& picture) {
  std::vector<std::uint32_t> window(
      static_cast<std::size_t>(scaler.windowWidth()) * scaler.windowHeight(), 0);
  scaler.scale(picture, scaler.place(), window.data(), scaler.windowWidth());
  return window;
}

// How much of [from, from + length) lies in [s, s + 1), all in units of 1 / `unit`.
long long overlap(long long from, long long length, long long s, long long unit) {
  // Ranges that do not meet give a negative difference, which counts as 0. With 1280 window pixels
  // across, pixel 1 covers 720 to 1440: source pixel 0 ends at 1280 and gets 560, source pixel 1
  // gets 160, together 720.
  return std::max(0LL, std::min(from + length, (s + 1) * unit) - std::max(from, s * unit));
}

// The mean of the picture under one window pixel, from the footprint itself: the pixel covers
// 720 / w by 400 / h VGA pixels; rounded to the nearest, halves up.
std::uint32_t areaMean(const RgbImage& picture, const PictureRect& place, int x, int y) {
  const long long w = place.width;
  const long long h = place.height;
  const long long left = (x - place.x) * static_cast<long long>(kVgaWidth);
  const long long top = (y - place.y) * static_cast<long long>(kVgaHeight);
  long long sums[3] = {0, 0, 0};
  // Starts at the source row that holds the top edge and stops at the first one that begins at or
  // below the bottom edge, so sy stays within the picture even for the last window row.
  for (long long sy = top / h; sy * h < top + kVgaHeight; ++sy) {
    for (long long sx = left / w; sx * w < left + kVgaWidth; ++sx) {
      const long long weight = overlap(left, kVgaWidth, sx, w) * overlap(top, kVgaHeight, sy, h);
      const std::uint32_t pixel = picture.at(static_cast<int>(sx), static_cast<int>(sy));
      // Shifts of 16, 8 and 0 take the three channels from the highest down; the loop over the
      // sums packs them again in that order.
      for (int c = 0; c < 3; ++c) sums[c] += weight * ((pixel >> (16 - 8 * c)) & 0xFF);
    }
  }
  // The weights under one window pixel add up to 720 * 400 = 288000 whatever the window's size, so
  // this one divisor serves them all. Adding half of it before dividing rounds to the nearest.
  constexpr long long kTotal = static_cast<long long>(kVgaWidth) * kVgaHeight;
  std::uint32_t mean = 0;
  for (long long sum : sums)
    mean = mean << 8 | static_cast<std::uint32_t>((sum + kTotal / 2) / kTotal);
  return mean;
}

const int kFillSizes[][2] = {{720, 540}, {360, 270}, {1280, 1024}, {1920, 1080},
                             {721, 541}, {500, 700}, {1, 1},       {5000, 3}};

// Text in colours, with the cursor: rows and columns of pixels that repeat, as on screen.
RgbImage textPicture(int salt) {
  TextScreen screen;
  // Salt 0 writes on every row, salt 1 on every second one, with other letters, columns and
  // colours. Row 3 with salt 0 starts in column 10, in foreground 3 on background 1.
  for (int row = 1; row <= kScreenRows; row += 1 + salt) {
    moveCursor(screen, row, 1 + (row * 3 + salt) % 20);
    setColours(screen, (row + salt) % 16, (row / 3 + salt) % 8);
    print(screen, salt == 0 ? "Vast \xC4\xC4\xB3 mmw 0123 \xDB\xB1" : "Uasl ==| nnv 4567 ##");
  }
  // Printing moves the cursor, so it gets its place after the last text.
  moveCursor(screen, 13, 41);
  showCursor(screen, true);
  return rasteriseScreen(screen, {});
}

TEST(PictureScaler, FillShowsInEachPixelTheMeanOfThePictureUnderIt) {
  for (const RgbImage& picture : {numberedPicture(0), textPicture(0)}) {
    for (const auto& size : kFillSizes) {
      const PictureScaler scaler(size[0], size[1], PictureScale::Fill);
      const PictureRect place = scaler.place();
      const std::vector<std::uint32_t> window = scaledWindow(scaler, picture);
      for (int y = 0; y < size[1]; ++y) {
        for (int x = 0; x < size[0]; ++x) {
          const bool inside = x >= place.x && x < place.x + place.width && y >= place.y &&
                              y < place.y + place.height;
          const std::uint32_t expected = inside ? areaMean(picture, place, x, y) : 0;
          // The match is exact: a scaler that rounded once per axis could be off by one here and
          // fail.
          ASSERT_EQ(window[static_cast<std::size_t>(y) * size[0] + x], expected)
              << size[0] << " x " << size[1] << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST(PictureScaler, FillPartScaledAgainMatchesTheWhole) {
  // A cell (the cursor's), a row of cells, one VGA pixel, the last cell, everything.
  const int parts[][4] = {{234, 208, 243, 224},
                          {0, 16, 720, 32},
                          {100, 101, 101, 102},
                          {711, 384, 720, 400},
                          {0, 0, 720, 400}};
  for (const auto& [before, other] : {std::pair{numberedPicture(0), numberedPicture(1)},
                                      std::pair{textPicture(0), textPicture(1)}}) {
    for (const auto& size : kFillSizes) {
      const PictureScaler scaler(size[0], size[1], PictureScale::Fill);
      for (const auto& part : parts) {
        RgbImage after = before;
        for (int y = part[1]; y < part[3]; ++y) {
          // The byte offset of the part's first pixel in row y. For the single pixel at (100, 101)
          // it is (101 * 720 + 100) * 3 = 218460, and 3 bytes are copied.
          const std::size_t from = (static_cast<std::size_t>(y) * kVgaWidth + part[0]) * 3;
          std::copy_n(other.pixels.begin() + static_cast<std::ptrdiff_t>(from),
                      (part[2] - part[0]) * 3,
                      after.pixels.begin() + static_cast<std::ptrdiff_t>(from));
        }
        std::vector<std::uint32_t> partly = scaledWindow(scaler, before);
        // With the area filter a window pixel changes even if the part covers just a fraction of
        // it, so windowArea has to take in the blended pixels at the part's edges too.
        scaler.scale(after, scaler.windowArea(part[0], part[1], part[2], part[3]), partly.data(),
                     size[0]);
        EXPECT_EQ(partly, scaledWindow(scaler, after))
            << size[0] << " x " << size[1] << ", part at " << part[0] << ", " << part[1];
      }
    }
  }
}

// At or above one step, whole steps keep exactly the pixels they always had.
TEST(PictureScaler, WholeStepsKeepTheNearestNeighbourPicture) {
  const RgbImage picture = numberedPicture(0);
  // None of these is smaller than 720 x 540, the size below which Whole is fitted and blended
  // instead; 2160 x 1200 takes two steps.
  for (const auto& size : {std::pair{720, 540}, {1024, 768}, {1920, 1080}, {2160, 1200}}) {
    EXPECT_EQ(scaledWindow(PictureScaler(size.first, size.second, PictureScale::Whole), picture),
              scaledWindow(PictureScaler(size.first, size.second), picture))
        << size.first << " x " << size.second;
  }
}

// Text shrunk below one step, in either scale: every pixel column of a letter counts in the
// window; taken away, the window would look different ("Vast" never reads "Uasl").
TEST(PictureScaler, ShrunkLettersKeepEveryColumn) {
  TextScreen screen;
  moveCursor(screen, 12, 30);
  print(screen, "Vast Mimmmwww |||| 0123456789");
  const RgbImage picture = rasteriseScreen(screen, {});
  const RgbImage background = rasteriseScreen(TextScreen{}, {});
  const auto copyColumn = [](const RgbImage& from, RgbImage& to, int column) {
    for (int y = 0; y < kVgaHeight; ++y) {
      const std::size_t i = (static_cast<std::size_t>(y) * kVgaWidth + column) * 3;
      for (std::size_t c = 0; c < 3; ++c) to.pixels[i + c] = from.pixels[i + c];
    }
  };
  // The pixel columns where the text differs from an empty screen in at least one row; the gaps
  // between letters are left out, as removing them changes nothing.
  std::vector<int> letterColumns;
  for (int column = 0; column < kVgaWidth; ++column) {
    for (int y = 0; y < kVgaHeight; ++y) {
      if (picture.at(column, y) != background.at(column, y)) {
        letterColumns.push_back(column);
        break;
      }
    }
  }
  // Each size is too narrow or too low for a full step, so Whole shrinks as well. Nearest sampling
  // at 360 across could show at most 360 of the 720 columns and would lose parts of letters.
  for (const auto& size : {std::pair{360, 270}, {400, 300}, {500, 375}, {719, 539}, {700, 540}}) {
    for (const PictureScale scale : {PictureScale::Fill, PictureScale::Whole}) {
      const PictureScaler scaler(size.first, size.second, scale);
      const std::vector<std::uint32_t> window = scaledWindow(scaler, picture);
      RgbImage without = picture;
      std::vector<std::uint32_t> windowWithout = window;
      for (const int column : letterColumns) {
        // One column at a time is blanked, and just the window area it reaches is scaled again.
        copyColumn(background, without, column);
        const PictureRect area = scaler.windowArea(column, 0, column + 1, kVgaHeight);
        scaler.scale(without, area, windowWithout.data(), size.first);
        bool shows = false;
        // An empty area leaves `shows` false, so a column that reaches no window pixel fails too.
        for (int y = area.y; y < area.y + area.height; ++y) {
          const auto row = static_cast<std::ptrdiff_t>(y) * size.first + area.x;
          shows = shows || !std::equal(window.begin() + row, window.begin() + row + area.width,
                                       windowWithout.begin() + row);
        }
        EXPECT_TRUE(shows) << size.first << " x " << size.second
                           << (scale == PictureScale::Fill ? " fill" : " whole") << ", column "
                           << column;
        // Picture and window are both put back, so that the next column is judged against the full
        // text and not against one with earlier columns missing.
        copyColumn(picture, without, column);
        scaler.scale(without, area, windowWithout.data(), size.first);
      }
    }
  }
}

}  // namespace
}  // namespace torvak
