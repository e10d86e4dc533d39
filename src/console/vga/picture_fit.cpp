#include "console/vga/picture_fit.h"

#include <algorithm>

#include "console/vga/vga_image.h"

namespace torvak {
namespace {

PictureRect largestFourToThree(int width, int height) {
  PictureRect rect;
  if (width * 3LL <= height * 4LL) {
    rect.width = width;
    rect.height = static_cast<int>(width * 3LL / 4);
  } else {
    rect.height = height;
    rect.width = static_cast<int>(height * 4LL / 3);
  }
  rect.width = std::max(rect.width, 1);
  rect.height = std::max(rect.height, 1);
  rect.x = (width - rect.width) / 2;
  rect.y = (height - rect.height) / 2;
  return rect;
}

int stepsToReach(int size, int step) {
  return (size + step - 1) / step;
}

}  // namespace

PictureFit fitPicture(int outputWidth, int outputHeight, PictureScale scale) {
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  PictureFit fit;
  if (scale == PictureScale::Fill) {
    fit.rect = largestFourToThree(outputWidth, outputHeight);
    fit.filter = PictureFilter::Area;
  } else {
    fit.rect = placePicture(outputWidth, outputHeight);
    // Whole steps keep the exact pixels they have always had; below one step only the area
    // filter keeps every column of a letter.
    fit.filter = fit.rect.width >= kPictureWidth ? PictureFilter::Nearest : PictureFilter::Area;
  }
  fit.stepsX = stepsToReach(fit.rect.width, kVgaWidth);
  fit.stepsY = stepsToReach(fit.rect.height, kVgaHeight);
  return fit;
}

}  // namespace torvak
