#pragma once

#include <cstdint>
#include <vector>

#include "console/vga/axis_samples.h"
#include "console/vga/picture_fit.h"
#include "console/vga/picture_layout.h"
#include "console/vga/vga_image.h"

namespace torvak {

// The 720 x 400 picture scaled into a window of pixels, as a PictureFit places and filters it.
// One mapping for the whole window, worked out once per size, so that a part drawn again matches
// what drawing everything would give.
class PictureScaler {
 public:
  // Nearest neighbour into placePicture's place, at every size.
  PictureScaler(int windowWidth, int windowHeight);
  // As fitPicture decides for `scale`.
  PictureScaler(int windowWidth, int windowHeight, PictureScale scale);

  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  const PictureRect& place() const { return fit_.rect; }
  // The window pixels that show anything of VGA pixels x0 <= x < x1, y0 <= y < y1; empty (width
  // or height 0) when none does.
  PictureRect windowArea(int x0, int y0, int x1, int y1) const;
  // Fills `area` (inside the place) from `picture` into a window-sized buffer of 0xRRGGBB
  // pixels, `pitch` pixels a row.
  void scale(const RgbImage& picture, const PictureRect& area, std::uint32_t* window,
             int pitch) const;

 private:
  PictureScaler(int windowWidth, int windowHeight, const PictureFit& fit);
  // One row of the place, `row`, for the area's columns. Enlarged, no pixel takes more than two
  // rows and two columns of the picture, each read straight from it; `oneRow`: only the first
  // of its rows, which the second looks like.
  void drawEnlargedRow(const RgbImage& picture, const PictureRect& area, int row, bool oneRow,
                       std::uint32_t* out) const;
  void drawRow(const RgbImage& picture, const PictureRect& area, int row, std::uint32_t* out) const;
  // The row of the picture filtered across for the area's columns, three sums a pixel; kept for
  // the rows the next output rows take too.
  const std::uint32_t* columnSums(const RgbImage& picture, const PictureRect& area,
                                  int sourceRow) const;

  int windowWidth_;
  int windowHeight_;
  PictureFit fit_;
  AxisSamples columns_;  // for each column of the place
  AxisSamples rows_;     // for each row of the place
  // Where no column takes more than two sources: each column's two, the second with no weight
  // where it takes one, as byte offsets into a row of the picture.
  struct ColumnPair {
    std::uint32_t firstOffset;
    std::uint32_t secondOffset;
    std::uint32_t firstWeight;
    std::uint32_t secondWeight;
  };
  std::vector<ColumnPair> pairs_;
  // Room for the rows one output row takes, reused from draw to draw.
  mutable std::vector<std::uint32_t> sums_;
  mutable std::vector<int> sumsRow_;
};

}  // namespace torvak
