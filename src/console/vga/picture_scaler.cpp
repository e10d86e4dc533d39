/*
 * Turns a VGA picture into window pixels by weighted sums along columns and rows. The constructors
 * fix the placement and both sets of samples; scale() then draws any part of the place. Where no
 * pixel takes more than two columns and two rows, rows go through drawEnlargedRow(), which reads
 * the picture directly; otherwise drawRow() combines the rows that columnSums() has filtered
 * across and kept. Both copy the row above where it would come out the same, and both round only
 * once, at the end.
 */
#include "console/vga/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace torvak {
namespace {

// The weights of a column add up to the picture's width, those of a row to its height; each
// output pixel is its weighted sum divided by their product, rounded to the nearest.
constexpr std::uint32_t kColumnTotal = kVgaWidth;
constexpr std::uint32_t kRowTotal = kVgaHeight;
// 720 * 400 = 288000, so the largest sum, 255 * 288000 = 73440000, fits in 32 bits with room for
// the rounding.
constexpr std::uint32_t kWeightTotal = kColumnTotal * kRowTotal;

AxisSamples samplesOf(PictureFilter filter, int sourceSize, int placeSize) {
  return filter == PictureFilter::Nearest ? AxisSamples::nearest(sourceSize, placeSize)
                                          : AxisSamples::area(sourceSize, placeSize);
}

template <std::uint32_t kTotal>
std::uint32_t rounded(std::uint32_t sum) {
  // Half the total added first makes the division round to the nearest: with a total of 400, a sum
  // of 599 gives 1 and 600 gives 2.
  return (sum + kTotal / 2) / kTotal;
}

template <std::uint32_t kTotal>
std::uint32_t pixelOf(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return rounded<kTotal>(red) << 16 | rounded<kTotal>(green) << 8 | rounded<kTotal>(blue);
}

}  // namespace

// The filter is named because a PictureFit otherwise defaults to Area.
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
      rows_(samplesOf(fit.filter, kVgaHeight, fit.rect.height)) {
  // An empty pairs_ is what tells scale() that the columns need the general path.
  if (columns_.mostSources() > 2) return;
  for (int column = 0; column < columns_.outputSize(); ++column) {
    const bool two = columns_.sourceCount(column) == 2;
    const auto first = static_cast<std::uint32_t>(columns_.firstSource(column)) * 3;
    // A column with one source repeats its offset with weight 0, so reading the second pixel stays
    // inside the row. At a place 1080 wide, area column 1 covers half a source pixel on each side
    // of a border: {0, 3, 360, 360}.
    pairs_.push_back({first, two ? first + 3 : first,
                      static_cast<std::uint32_t>(columns_.weight(column, 0)),
                      two ? static_cast<std::uint32_t>(columns_.weight(column, 1)) : 0});
  }
}

// The samples count from the place's corner, so the place's offset is added to get window
// coordinates.
PictureRect PictureScaler::windowArea(int x0, int y0, int x1, int y1) const {
  const auto [left, right] = columns_.outputsTakingFrom(x0, x1);
  const auto [top, bottom] = rows_.outputsTakingFrom(y0, y1);
  return {place().x + left, place().y + top, right - left, bottom - top};
}

// The area must lie inside the place, since its offsets from the place index the samples directly,
// and the picture must have the 720 x 400 size they were made for. Although const, a call writes
// sums_ and sumsRow_, so calls on one object must not overlap.
void PictureScaler::scale(const RgbImage& picture, const PictureRect& area, std::uint32_t* window,
                          int pitch) const {
  // An empty area has no last column, which the span below needs.
  if (area.width <= 0 || area.height <= 0) return;
  const auto width = static_cast<std::size_t>(area.width);
  const int top = area.y - place().y;
  const bool enlarged = !pairs_.empty() && rows_.mostSources() <= 2;
  if (!enlarged) {
    const auto slots = static_cast<std::size_t>(rows_.mostSources());
    sums_.resize(slots * width * 3);
    // No sums survive from an earlier call: the picture or the area's columns may have changed
    // since, and -1 matches no source row.
    sumsRow_.assign(slots, -1);
  }
  // The bytes of a picture row that the area's columns take.
  const int left = area.x - place().x;
  const int right = left + area.width - 1;
  // Sources never step back from left to right, so the first column's first source and the last
  // column's last one bound the bytes used.
  const auto spanBegin = static_cast<std::size_t>(columns_.firstSource(left)) * 3;
  const auto spanEnd =
      static_cast<std::size_t>(columns_.firstSource(right) + columns_.sourceCount(right)) * 3;
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
  // Reads the row after `upper`, so it is called only for an output row that takes two.
  const auto sameRows = [&](int upper) {
    const std::uint8_t* from = picture.pixels.data() + upper * rowBytes + spanBegin;
    return std::memcmp(from, from + rowBytes, spanEnd - spanBegin) == 0;
  };
  int drawnFrom = -1;  // the one picture row the row above shows, if it shows one
  for (int y = 0; y < area.height; ++y) {
    std::uint32_t* out = window + static_cast<std::ptrdiff_t>(area.y + y) * pitch + area.x;
    const int row = top + y;
    if (!enlarged) {
      // The row above the area was not drawn by this call, so the first row is never a copy.
      if (y > 0 && rows_.sameSamples(row, row - 1)) {
        std::memcpy(out, out - pitch, width * sizeof *out);
      } else {
        drawRow(picture, area, row, out);
      }
      continue;
    }
    // A row between two rows of the picture that look the same shows that one.
    const int first = rows_.firstSource(row);
    const bool oneRow = rows_.sourceCount(row) == 1 || sameRows(first);
    // At 800 x 600, output rows 0, 1 and 2 take picture rows 0, 0 and 1 together, then 1. If
    // picture rows 0 and 1 look the same, output row 1 is copied from row 0; output row 2 has
    // another first row and is drawn.
    if (oneRow && first == drawnFrom) {
      std::memcpy(out, out - pitch, width * sizeof *out);
    } else if (!oneRow && y > 0 && rows_.sameSamples(row, row - 1)) {
      std::memcpy(out, out - pitch, width * sizeof *out);
    } else {
      drawEnlargedRow(picture, area, row, oneRow, out);
    }
    // After a blend of two rows, -1 keeps the next row from being copied as if a single picture
    // row stood above it.
    drawnFrom = oneRow ? first : -1;
  }
}

void PictureScaler::drawEnlargedRow(const RgbImage& picture, const PictureRect& area, int row,
                                    bool oneRow, std::uint32_t* out) const {
  const auto width = static_cast<std::size_t>(area.width);
  // Shifted so that index 0 is the area's left column.
  const ColumnPair* pairs = pairs_.data() + (area.x - place().x);
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
  const std::uint8_t* upper =
      picture.pixels.data() + static_cast<std::size_t>(rows_.firstSource(row)) * rowBytes;
  const auto packed = [](const std::uint8_t* pixel) {
    return std::uint32_t{pixel[0]} << 16 | std::uint32_t{pixel[1]} << 8 | pixel[2];
  };
  // Where every pixel taken has one colour, the mean is that colour: most of the picture.
  if (oneRow) {
    for (std::size_t x = 0; x < width; ++x) {
      const ColumnPair& pair = pairs[x];
      const std::uint8_t* a = upper + pair.firstOffset;
      const std::uint8_t* b = upper + pair.secondOffset;
      out[x] = packed(a);
      if (pair.secondWeight == 0 || out[x] == packed(b)) continue;
      const auto sum = [&](int c) { return pair.firstWeight * a[c] + pair.secondWeight * b[c]; };
      // Both rows look alike, so their weights drop out and only the column total divides. Values
      // 0 and 255 weighted 360 each sum to 91800, which gives 128.
      out[x] = pixelOf<kColumnTotal>(sum(0), sum(1), sum(2));
    }
    return;
  }
  const std::uint8_t* lower = upper + rowBytes;
  // Only rows with two sources get here, so weight 1 exists.
  const auto upperWeight = static_cast<std::uint32_t>(rows_.weight(row, 0));
  const auto lowerWeight = static_cast<std::uint32_t>(rows_.weight(row, 1));
  for (std::size_t x = 0; x < width; ++x) {
    const ColumnPair& pair = pairs[x];
    const std::uint8_t* a = upper + pair.firstOffset;
    const std::uint8_t* b = upper + pair.secondOffset;
    const std::uint8_t* c = lower + pair.firstOffset;
    const std::uint8_t* d = lower + pair.secondOffset;
    out[x] = packed(a);
    if (out[x] == packed(c) &&
        (pair.secondWeight == 0 || (out[x] == packed(b) && out[x] == packed(d))))
      continue;
    // A lone column carries the full 720, left out of both the sum and the divisor.
    if (pair.secondWeight == 0) {
      const auto sum = [&](int k) { return upperWeight * a[k] + lowerWeight * c[k]; };
      out[x] = pixelOf<kRowTotal>(sum(0), sum(1), sum(2));
      continue;
    }
    const auto sum = [&](int k) {
      return upperWeight * (pair.firstWeight * a[k] + pair.secondWeight * b[k]) +
             lowerWeight * (pair.firstWeight * c[k] + pair.secondWeight * d[k]);
    };
    out[x] = pixelOf<kWeightTotal>(sum(0), sum(1), sum(2));
  }
}

// Slots are reused in turn. The rows of one output row are neighbours and no more than there are
// slots, so they never share one, and the pointers drawRow() collects stay valid together. With
// three slots, rows 4, 5 and 6 use slots 1, 2 and 0; a following output row that starts at row 6
// finds it still there.
const std::uint32_t* PictureScaler::columnSums(const RgbImage& picture, const PictureRect& area,
                                               int sourceRow) const {
  const auto width = static_cast<std::size_t>(area.width);
  const auto slot = static_cast<std::size_t>(sourceRow % rows_.mostSources());
  std::uint32_t* sums = sums_.data() + slot * width * 3;
  if (sumsRow_[slot] == sourceRow) return sums;
  sumsRow_[slot] = sourceRow;
  const std::uint8_t* row =
      picture.pixels.data() + static_cast<std::size_t>(sourceRow) * picture.width * 3;
  const int left = area.x - place().x;
  for (std::size_t x = 0; x < width; ++x) {
    const int column = left + static_cast<int>(x);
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
    // Kept undivided, at most 720 * 255, so that nothing is rounded before the rows are added.
    sums[3 * x] = red;
    sums[3 * x + 1] = green;
    sums[3 * x + 2] = blue;
  }
  return sums;
}

void PictureScaler::drawRow(const RgbImage& picture, const PictureRect& area, int row,
                            std::uint32_t* out) const {
  const auto width = static_cast<std::size_t>(area.width);
  const int count = rows_.sourceCount(row);
  const int* weights = rows_.weights(row);
  const int first = rows_.firstSource(row);
  // Room for the extreme case of a place one pixel high, whose row takes all 400.
  const std::uint32_t* rowSums[kVgaHeight];
  for (int k = 0; k < count; ++k) rowSums[k] = columnSums(picture, area, first + k);
  for (std::size_t x = 0; x < width; ++x) {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    for (int k = 0; k < count; ++k) {
      const auto weight = static_cast<std::uint32_t>(weights[k]);
      red += weight * rowSums[k][3 * x];
      green += weight * rowSums[k][3 * x + 1];
      blue += weight * rowSums[k][3 * x + 2];
    }
    out[x] = pixelOf<kWeightTotal>(red, green, blue);
  }
}

}  // namespace torvak
