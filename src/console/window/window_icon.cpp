#include "console/window/window_icon.h"

#include "console/vga/vga_rasteriser.h"

namespace torvak {

RgbImage windowIconImage() {
  constexpr std::uint8_t kPip = 254;
  constexpr std::uint8_t kDieColours = 0x1F;  // the dice's white on blue
  constexpr int kColumns = 4;
  constexpr int kRows = 2;
  TextScreen screen;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const bool pip = column == 1 || column == kColumns;
      screen.at(row, column) = {pip ? kPip : static_cast<std::uint8_t>(' '), kDieColours};
    }
  }
  const RgbImage picture = rasteriseScreen(screen, {});
  RgbImage icon(kColumns * kVgaCellWidth, kRows * kVgaCellHeight);
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        icon.pixels[(y * icon.width + x) * 3 + c] = picture.pixels[(y * picture.width + x) * 3 + c];
      }
    }
  }
  return icon;
}

}  // namespace torvak
