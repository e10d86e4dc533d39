#pragma once

#include <cstdint>
#include <vector>

namespace torvak {

inline constexpr int kVgaCellWidth = 9;
inline constexpr int kVgaCellHeight = 16;
inline constexpr int kVgaWidth = 720;
inline constexpr int kVgaHeight = 400;

// An RGB picture, three bytes a pixel, row by row from the top.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  RgbImage() = default;
  RgbImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3) {}
  // 0xRRGGBB at (x, y).
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t{pixels[i]} << 16) | (std::uint32_t{pixels[i + 1]} << 8) | pixels[i + 2];
  }
  friend bool operator==(const RgbImage&, const RgbImage&) = default;
};

// An RGBA picture, four bytes a pixel (alpha 0 transparent, 255 opaque), row by row from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {}
  friend bool operator==(const RgbaImage&, const RgbaImage&) = default;
};

}  // namespace torvak
