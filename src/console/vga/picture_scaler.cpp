#include "console/vga/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace torvak {
namespace {

// The weights of a column add up to the picture's width, those of a row to its height.
constexpr std::uint32_t kWeightTotal = std::uint32_t{kVgaWidth} * kVgaHeight;

AxisSamples samplesOf(PictureFilter filter, int sourceSize, int placeSize) {
  return filter == PictureFilter::Nearest ? AxisSamples::nearest(sourceSize, placeSize)
                                          : AxisSamples::area(sourceSize, placeSize);
}

std::uint32_t pixelOf(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  const auto rounded = [](std::uint32_t sum) { return (sum + kWeightTotal / 2) / kWeightTotal; };
  return rounded(red) << 16 | rounded(green) << 8 | rounded(blue);
}

}  // namespace

PictureScaler::PictureScaler(int windowWidth, int windowHeight)
    : PictureScaler(windowWidth, windowHeight,
                    PictureFit{.rect = placePicture(windowWidth, windowHeight),
                               .filter = PictureFilter::Nearest}) {}

PictureScaler::PictureScaler(int windowWidth, int windowHeight, PictureScale scale)
    : PictureScaler(windowWidth, windowHeight, fitPicture(windowWidth, windowHeight, scale)) {}

PictureScaler::PictureScaler(int windowWidth, int windowHeight, const PictureFit& fit)
    : windowWidth_(std::max(windowWidth, 1)),
      windowHeight_(std::max(windowHeight, 1)),
      fit_(fit),
      columns_(samplesOf(fit.filter, kVgaWidth, fit.rect.width)),
      rows_(samplesOf(fit.filter, kVgaHeight, fit.rect.height)) {}

PictureRect PictureScaler::windowArea(int x0, int y0, int x1, int y1) const {
  const auto [left, right] = columns_.outputsTakingFrom(x0, x1);
  const auto [top, bottom] = rows_.outputsTakingFrom(y0, y1);
  return {place().x + left, place().y + top, right - left, bottom - top};
}

const std::uint32_t* PictureScaler::columnSums(const RgbImage& picture, const PictureRect& area,
                                               int sourceRow) const {
  const auto slot = static_cast<std::size_t>(sourceRow % rows_.mostSources());
  std::uint32_t* sums = sums_.data() + slot * static_cast<std::size_t>(area.width) * 3;
  if (sumsRow_[slot] == sourceRow) return sums;
  sumsRow_[slot] = sourceRow;
  const std::uint8_t* row =
      picture.pixels.data() + static_cast<std::size_t>(sourceRow) * picture.width * 3;
  const int left = area.x - place().x;
  for (int x = 0; x < area.width; ++x) {
    const int column = left + x;
    const int count = columns_.sourceCount(column);
    const int* weights = columns_.weights(column);
    const std::uint8_t* pixel = row + static_cast<std::size_t>(columns_.firstSource(column)) * 3;
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    for (int k = 0; k < count; ++k, pixel += 3) {
      const auto weight = static_cast<std::uint32_t>(weights[k]);
      red += weight * pixel[0];
      green += weight * pixel[1];
      blue += weight * pixel[2];
    }
    sums[3 * x] = red;
    sums[3 * x + 1] = green;
    sums[3 * x + 2] = blue;
  }
  return sums;
}

void PictureScaler::scale(const RgbImage& picture, const PictureRect& area, std::uint32_t* window,
                          int pitch) const {
  if (area.width <= 0 || area.height <= 0) return;
  const auto slots = static_cast<std::size_t>(rows_.mostSources());
  sums_.resize(slots * static_cast<std::size_t>(area.width) * 3);
  sumsRow_.assign(slots, -1);
  const int top = area.y - place().y;
  for (int y = 0; y < area.height; ++y) {
    std::uint32_t* out = window + static_cast<std::ptrdiff_t>(area.y + y) * pitch + area.x;
    const int row = top + y;
    if (y > 0 && rows_.sameSamples(row, row - 1)) {
      std::memcpy(out, out - pitch, static_cast<std::size_t>(area.width) * sizeof *out);
      continue;
    }
    const int count = rows_.sourceCount(row);
    const int* weights = rows_.weights(row);
    const int first = rows_.firstSource(row);
    if (count == 1) {
      const std::uint32_t* sums = columnSums(picture, area, first);
      const auto weight = static_cast<std::uint32_t>(weights[0]);
      for (int x = 0; x < area.width; ++x)
        out[x] = pixelOf(weight * sums[3 * x], weight * sums[3 * x + 1], weight * sums[3 * x + 2]);
      continue;
    }
    const std::uint32_t* rowSums[kVgaHeight];
    for (int k = 0; k < count; ++k) rowSums[k] = columnSums(picture, area, first + k);
    for (int x = 0; x < area.width; ++x) {
      std::uint32_t red = 0;
      std::uint32_t green = 0;
      std::uint32_t blue = 0;
      for (int k = 0; k < count; ++k) {
        const auto weight = static_cast<std::uint32_t>(weights[k]);
        red += weight * rowSums[k][3 * x];
        green += weight * rowSums[k][3 * x + 1];
        blue += weight * rowSums[k][3 * x + 2];
      }
      out[x] = pixelOf(red, green, blue);
    }
  }
}

}  // namespace torvak
