#include "console/window/window_icon.h"

#include <algorithm>
#include <string_view>

#include "console/cp437.h"
#include "console/vga/vga_rasteriser.h"

namespace torvak {
namespace {

constexpr int kColumns = 11;
constexpr int kRows = 5;
constexpr std::uint8_t kDieColours = 0x1F;  // bright white on blue
constexpr std::uint8_t kPip = 254;

void write(TextScreen& screen, int row, std::string_view utf8) {
  const std::string text = cp437(utf8);
  for (std::size_t i = 0; i < text.size(); ++i)
    screen.at(row, 1 + static_cast<int>(i)) = {static_cast<std::uint8_t>(text[i]), kDieColours};
}

// The die pixels whose centres fall in icon pixel `i` of `iconSize`, [first, end); where none do
// (the icon is larger than the die), the one under the icon pixel's centre.
std::pair<int, int> coveredPixels(int i, int iconSize, int dieSize) {
  const auto firstCentreFrom = [&](int iconEdge) {
    // The first die pixel whose centre, (d + 0.5) * iconSize / dieSize, is at iconEdge or after.
    return std::max(0, (2 * iconEdge * dieSize - iconSize + 2 * iconSize - 1) / (2 * iconSize));
  };
  const int first = firstCentreFrom(i);
  const int end = std::min(dieSize, firstCentreFrom(i + 1));
  if (first < end) return {first, end};
  const int under = std::min(dieSize - 1, (2 * i + 1) * dieSize / (2 * iconSize));
  return {under, under + 1};
}

int brightness(const std::uint8_t* rgb) {
  return rgb[0] * 3 + rgb[1] * 6 + rgb[2];
}

}  // namespace

RgbImage dieIconPicture() {
  TextScreen screen;
  write(screen, 1, "┌─────────┐");
  for (int row = 2; row <= 4; ++row) write(screen, row, "│         │");
  write(screen, 5, "└─────────┘");
  // The five as the game places its pips: columns 3, 6 and 9 of rows 2 to 4.
  for (const auto& [row, column] : {std::pair{2, 3}, {2, 9}, {3, 6}, {4, 3}, {4, 9}})
    screen.at(row, column).ch = kPip;
  const RgbImage vga = rasteriseScreen(screen, {});
  RgbImage die(kColumns * kVgaCellWidth, kRows * kVgaCellHeight);
  for (int y = 0; y < die.height; ++y) {
    std::copy_n(vga.pixels.begin() + static_cast<std::ptrdiff_t>(y) * vga.width * 3, die.width * 3,
                die.pixels.begin() + static_cast<std::ptrdiff_t>(y) * die.width * 3);
  }
  return die;
}

RgbaImage dieIcon(int size) {
  const RgbImage die = dieIconPicture();
  RgbaImage icon(size, size);
  // Pixels on a 4:3 monitor are 1.35 times as tall as wide: 99 x 80 shows as 99 x 108.
  const int margin = (size + 16) / 32;
  const int height = size - 2 * margin;
  const int width =
      std::max(1, (height * die.width * 100 + die.height * 135 / 2) / (die.height * 135));
  const int left = (size - width) / 2;
  for (int y = 0; y < height; ++y) {
    const auto [top, bottom] = coveredPixels(y, height, die.height);
    for (int x = 0; x < width; ++x) {
      const auto [first, last] = coveredPixels(x, width, die.width);
      const std::uint8_t* brightest = nullptr;
      for (int sy = top; sy < bottom; ++sy) {
        for (int sx = first; sx < last; ++sx) {
          const std::uint8_t* rgb =
              die.pixels.data() + (static_cast<std::size_t>(sy) * die.width + sx) * 3;
          if (brightest == nullptr || brightness(rgb) > brightness(brightest)) brightest = rgb;
        }
      }
      std::uint8_t* out =
          icon.pixels.data() + (static_cast<std::size_t>(margin + y) * size + left + x) * 4;
      std::copy_n(brightest, 3, out);
      out[3] = 255;
    }
  }
  return icon;
}

}  // namespace torvak
