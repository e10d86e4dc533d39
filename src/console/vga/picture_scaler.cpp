#include "console/vga/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace torvak {
namespace {

std::vector<int> sourcesOf(int placeSize, int pictureSize) {
  std::vector<int> sources(static_cast<std::size_t>(placeSize));
  for (int i = 0; i < placeSize; ++i) {
    const auto centre = (2 * static_cast<long long>(i) + 1) * pictureSize / (2LL * placeSize);
    sources[static_cast<std::size_t>(i)] =
        static_cast<int>(std::min<long long>(centre, pictureSize - 1));
  }
  return sources;
}

// The places i with first <= sources[i] < end: sources only grow.
std::pair<int, int> span(const std::vector<int>& sources, int first, int end) {
  const auto begin = std::lower_bound(sources.begin(), sources.end(), first);
  const auto stop = std::lower_bound(begin, sources.end(), end);
  return {static_cast<int>(begin - sources.begin()), static_cast<int>(stop - sources.begin())};
}

}  // namespace

PictureScaler::PictureScaler(int windowWidth, int windowHeight)
    : windowWidth_(std::max(windowWidth, 1)),
      windowHeight_(std::max(windowHeight, 1)),
      place_(placePicture(windowWidth_, windowHeight_)),
      sourceColumn_(sourcesOf(place_.width, kVgaWidth)),
      sourceRow_(sourcesOf(place_.height, kVgaHeight)) {}

PictureRect PictureScaler::windowArea(int x0, int y0, int x1, int y1) const {
  const auto [left, right] = span(sourceColumn_, x0, x1);
  const auto [top, bottom] = span(sourceRow_, y0, y1);
  return {place_.x + left, place_.y + top, right - left, bottom - top};
}

void PictureScaler::scale(const RgbImage& picture, const PictureRect& area, std::uint32_t* window,
                          int pitch) const {
  int previousSource = -1;
  for (int y = area.y; y < area.y + area.height; ++y) {
    std::uint32_t* out = window + static_cast<std::ptrdiff_t>(y) * pitch + area.x;
    const int sourceY = sourceRow_[static_cast<std::size_t>(y - place_.y)];
    if (sourceY == previousSource) {
      std::memcpy(out, out - pitch, static_cast<std::size_t>(area.width) * sizeof *out);
      continue;
    }
    previousSource = sourceY;
    const std::uint8_t* row =
        picture.pixels.data() + static_cast<std::size_t>(sourceY) * picture.width * 3;
    for (int x = 0; x < area.width; ++x) {
      const std::uint8_t* pixel =
          row +
          static_cast<std::size_t>(sourceColumn_[static_cast<std::size_t>(area.x - place_.x + x)]) *
              3;
      out[x] = (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[2];
    }
  }
}

}  // namespace torvak
