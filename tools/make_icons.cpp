// The program's icons for the desktop and the page, drawn from the die the window shows as its
// icon:
//
//     build/tools/make_icons [FOLDER]
//
// writes FOLDER/torvak-<size>.png for each size a desktop or a page's manifest asks for, and
// torvak-maskable-512.png, the die on black for a launcher that cuts its icons to its own shape;
// FOLDER is packaging/icons when not given. The PNGs are kept in the repository, so that
// installing needs no build of this.
#include <algorithm>
#include <cstdio>
#include <string>

#include "console/vga/png_file.h"
#include "console/window/window_icon.h"

namespace {

// The die on opaque black, small enough that a launcher's shape, which keeps the circle of 80 %
// of the icon's width about its centre, leaves it whole: a square in that circle has sides of
// 0.8 / sqrt(2), about 57 %, of the icon.
torvak::RgbaImage maskableIcon(int size) {
  const int dieSize = size * 9 / 16;
  const torvak::RgbaImage die = torvak::dieIcon(dieSize);
  torvak::RgbaImage icon(size, size);
  for (std::size_t i = 3; i < icon.pixels.size(); i += 4) icon.pixels[i] = 255;
  const int offset = (size - dieSize) / 2;
  for (int y = 0; y < dieSize; ++y) {
    for (int x = 0; x < dieSize; ++x) {
      const std::uint8_t* from =
          die.pixels.data() + (static_cast<std::size_t>(y) * dieSize + x) * 4;
      if (from[3] == 0) continue;
      std::uint8_t* to =
          icon.pixels.data() + (static_cast<std::size_t>(offset + y) * size + offset + x) * 4;
      std::copy_n(from, 3, to);
    }
  }
  return icon;
}

bool write(const std::string& path, const torvak::RgbaImage& icon) {
  if (!torvak::writePngFile(path, icon)) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "packaging/icons";
  for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
    if (!write(folder + "/torvak-" + std::to_string(size) + ".png", torvak::dieIcon(size)))
      return 1;
  }
  return write(folder + "/torvak-maskable-512.png", maskableIcon(512)) ? 0 : 1;
}
