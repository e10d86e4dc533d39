#include "console/window/window_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace torvak {
namespace {

std::uint32_t rgb(const RgbaImage& icon, int x, int y) {
  const std::uint8_t* p = icon.pixels.data() + (static_cast<std::size_t>(y) * icon.width + x) * 4;
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

std::uint8_t alpha(const RgbaImage& icon, int x, int y) {
  return icon.pixels[(static_cast<std::size_t>(y) * icon.width + x) * 4 + 3];
}

// Groups of white pixels touching each other side by side.
int whiteShapes(const RgbaImage& icon) {
  std::vector<bool> seen(static_cast<std::size_t>(icon.width) * icon.height);
  int shapes = 0;
  for (int start = 0; start < icon.width * icon.height; ++start) {
    if (seen[start] || rgb(icon, start % icon.width, start / icon.width) != 0xFFFFFF) continue;
    ++shapes;
    std::vector<int> todo{start};
    seen[start] = true;
    while (!todo.empty()) {
      const int at = todo.back();
      todo.pop_back();
      const int x = at % icon.width;
      const int y = at / icon.width;
      const int next[][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= icon.width || n[1] >= icon.height) continue;
        const int i = n[1] * icon.width + n[0];
        if (!seen[i] && rgb(icon, n[0], n[1]) == 0xFFFFFF) {
          seen[i] = true;
          todo.push_back(i);
        }
      }
    }
  }
  return shapes;
}

// At every size a desktop asks for, the die keeps its box and its five pips apart, in the
// dice's white on blue, on a square with transparent corners.
TEST(WindowIcon, TheDieKeepsBoxAndFivePipsApartAtEverySize) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const RgbaImage icon = dieIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    EXPECT_EQ(alpha(icon, 0, 0), 0) << size;
    EXPECT_EQ(alpha(icon, size - 1, size - 1), 0) << size;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (alpha(icon, x, y) == 0) continue;
        const std::uint32_t colour = rgb(icon, x, y);
        EXPECT_TRUE(colour == 0xFFFFFF || colour == 0x0000AA) << size << " at " << x << ", " << y;
      }
    }
    EXPECT_EQ(whiteShapes(icon), 6) << size;
  }
}

}  // namespace
}  // namespace torvak
