// Time to scale the VGA picture into the window: the whole picture (a new screen, a resize) and
// one cell (a blinking cursor), filled and in whole steps, at the window's sizes.
//
//     build/bench/window/picture_scaler_speed [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/vga/picture_scaler.h"
#include "console/vga/vga_rasteriser.h"

namespace {

using namespace torvak;
using Clock = std::chrono::steady_clock;

RgbImage somePicture() {
  TextScreen screen;
  for (int row = 1; row <= kScreenRows; ++row) {
    moveCursor(screen, row, 1);
    setColours(screen, row % 16, (row / 2) % 8);
    for (int column = 0; column < kScreenColumns; ++column)
      print(screen, std::string(1, static_cast<char>(0x21 + (row * 7 + column) % 0xD0)));
  }
  return rasteriseScreen(screen, {});
}

// The least microseconds of scaling `cells` into the window: the machine's other work left out.
double leastMicroseconds(const PictureScaler& scaler, const RgbImage& picture,
                         std::vector<std::uint32_t>& window, const CellRect& cells, int rounds) {
  const PictureRect area = scaler.windowArea(
      cells.firstColumn * kVgaCellWidth, cells.firstRow * kVgaCellHeight,
      (cells.lastColumn + 1) * kVgaCellWidth, (cells.lastRow + 1) * kVgaCellHeight);
  double least = 1e9;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Clock::now();
    scaler.scale(picture, area, window.data(), scaler.windowWidth());
    least =
        std::min(least, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }

  return least;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 50;
  const RgbImage picture = somePicture();
  const int sizes[][2] = {{720, 540}, {1280, 1005}, {1920, 1080}, {3840, 2160}, {360, 270}};
  const CellRect oneCell{12, 40, 12, 40};
  for (const auto& size : sizes) {
    for (const PictureScale scale : {PictureScale::Fill, PictureScale::Whole}) {
      const PictureScaler scaler(size[0], size[1], scale);
      std::vector<std::uint32_t> window(static_cast<std::size_t>(size[0]) * size[1]);
      const PictureRect place = scaler.place();
      std::printf("%4d x %4d %-5s picture %4d x %4d: whole picture %7.1f us, one cell %5.2f us\n",
                  size[0], size[1], scale == PictureScale::Fill ? "fill" : "whole", place.width,
                  place.height, leastMicroseconds(scaler, picture, window, CellRect{}, rounds),
                  leastMicroseconds(scaler, picture, window, oneCell, rounds * 20));
    }
  }
  return 0;
}
