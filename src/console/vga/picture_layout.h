#pragma once

// Where the 720 x 400 picture goes in the window: at the 4:3 of a VGA monitor (each pixel 1.35
// times as tall as wide), as large as fits in whole steps of 720 x 540, smaller only when the
// window is, centred between black bars.
namespace torvak {

inline constexpr int kPictureWidth = 720;
inline constexpr int kPictureHeight = 540;

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// `outputWidth` x `outputHeight` in the display's pixels (on HiDPI displays more than the
// window's size in points).
PictureRect placePicture(int outputWidth, int outputHeight);

}  // namespace torvak
