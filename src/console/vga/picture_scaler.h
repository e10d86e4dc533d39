#pragma once

#include <cstdint>
#include <vector>

#include "console/vga/picture_layout.h"
#include "console/vga/vga_image.h"

namespace torvak {

// The 720 x 400 picture scaled into a window of pixels by nearest neighbour: each window pixel
// inside the picture's place shows the VGA pixel under its centre. One mapping for the whole
// window, so that a part drawn again matches what drawing everything would give.
class PictureScaler {
 public:
  PictureScaler(int windowWidth, int windowHeight);

  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  const PictureRect& place() const { return place_; }
  // The window pixels that show VGA pixels x0 <= x < x1, y0 <= y < y1; empty (width or height
  // 0) when the picture is shrunk so far that none does.
  PictureRect windowArea(int x0, int y0, int x1, int y1) const;
  // Fills `area` (inside the place) from `picture` into a window-sized buffer of 0xRRGGBB
  // pixels, `pitch` pixels a row.
  void scale(const RgbImage& picture, const PictureRect& area, std::uint32_t* window,
             int pitch) const;

 private:
  int windowWidth_;
  int windowHeight_;
  PictureRect place_;
  std::vector<int> sourceColumn_;  // for each column of the place
  std::vector<int> sourceRow_;     // for each row of the place
};

}  // namespace torvak
