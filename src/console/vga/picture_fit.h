#pragma once

#include "console/vga/picture_layout.h"

// How the 720 x 400 picture is shown in an output area of pixels: where, and drawn how.
namespace torvak {

enum class PictureScale {
  Fill,   // the largest 4:3 rectangle that fits
  Whole,  // whole steps of 720 x 540 where one fits (placePicture)
};

enum class PictureFilter {
  // Each output pixel shows the VGA pixel under its centre: whole steps stay exact pixels.
  Nearest,
  // Each output pixel is the mean of the VGA pixels under it, weighted by how much of it each
  // covers: every VGA pixel a sharp block, none doubled or dropped, at any size.
  Area,
};

struct PictureFit {
  PictureRect rect;
  // The whole steps of 720 x 400 that reach at least the rectangle's size: where the picture is
  // enlarged by nearest neighbour before a smooth filter brings it to the exact size (the page),
  // the same picture as the area filter gives.
  int stepsX = 1;
  int stepsY = 1;
  PictureFilter filter = PictureFilter::Area;
  friend bool operator==(const PictureFit&, const PictureFit&) = default;
};

// `outputWidth` x `outputHeight` in device pixels (on HiDPI displays more than the size in
// points); never an empty rectangle, never one outside the area.
PictureFit fitPicture(int outputWidth, int outputHeight, PictureScale scale);

}  // namespace torvak
