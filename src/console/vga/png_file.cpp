/*
 * Writes pictures as PNG and reads them back, with zlib doing the compression. Encoding filters
 * each row, compresses all rows as one stream and wraps it in chunks after the signature. Decoding
 * walks the chunks, gathers the header fields and the compressed data, inflates them, undoes the
 * filters and copies out the colours. In between, both directions hold the rows in one layout: a
 * filter byte, then the row's pixel bytes. The file functions only move whole byte vectors to and
 * from disk.
 */
#include "console/vga/png_file.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace torvak {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Far beyond any picture of ours; keeps a damaged header from asking for gigabytes.
constexpr std::uint32_t kLargestSide = 16384;

// Most significant byte first, as PNG stores its numbers: 720 becomes 00 00 02 D0.
void putUint32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::uint32_t getUint32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view type,
              const std::vector<std::uint8_t>& data) {
  putUint32(out, static_cast<std::uint32_t>(data.size()));
  // Taken after the length, because the checksum covers the type and the data but not the length.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  putUint32(out, static_cast<std::uint32_t>(crc));
}

// Picks whichever neighbour lies nearest to a + b - c. For 10, 20 and 12 that is 18, with
// distances 8, 2 and 6, so 20 is chosen. Ties go to a, then b; another order would decode other
// bytes than the encoder meant.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; false on an unknown filter.
bool unfilter(std::vector<std::uint8_t>& raw, std::size_t rowBytes, int height, int pixelBytes) {
  // Null on the first row, whose missing upper neighbours count as 0.
  const std::uint8_t* previous = nullptr;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = raw.data() + y * (rowBytes + 1);
    const int filter = row[0];
    std::uint8_t* line = row + 1;
    for (std::size_t x = 0; x < rowBytes; ++x) {
      // Bytes to the left, like those above, must already be restored, so the loops have to run
      // forwards. Neighbours are a whole pixel apart, which compares red with red.
      const int left = x >= static_cast<std::size_t>(pixelBytes) ? line[x - pixelBytes] : 0;
      const int up = previous != nullptr ? previous[x] : 0;
      const int upLeft = previous != nullptr && x >= static_cast<std::size_t>(pixelBytes)
                             ? previous[x - pixelBytes]
                             : 0;
      int predictor = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          predictor = left;
          break;
        case 2:
          predictor = up;
          break;
        case 3:
          predictor = (left + up) / 2;
          break;
        case 4:
          predictor = paeth(left, up, upLeft);
          break;
        default:
          return false;
      }
      // Wraps modulo 256, undoing the encoder's wrapped subtraction: 200 + 100 gives 44.
      line[x] = static_cast<std::uint8_t>(line[x] + predictor);
    }
    previous = line;
  }
  return true;
}

// 8-bit RGB (3 bytes a pixel) or RGBA (4).
std::vector<std::uint8_t> encodePixels(const std::uint8_t* pixels, int width, int height,
                                       int pixelBytes) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
  const auto step = static_cast<std::size_t>(pixelBytes);
  // Each row with the "Sub" filter: runs of one colour become runs of zeros.
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* line = pixels + y * rowBytes;
    // The filter byte, which unfilter() handles as case 1. Two pixels of 10 20 30 are stored as 10
    // 20 30 0 0 0.
    raw.push_back(1);
    for (std::size_t x = 0; x < rowBytes; ++x)
      raw.push_back(static_cast<std::uint8_t>(line[x] - (x >= step ? line[x - step] : 0)));
  }
  // Room for the worst case; compress2 then replaces the size with the bytes really written, and
  // the vector is cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(packedSize);

  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
  std::vector<std::uint8_t> header;
  putUint32(header, static_cast<std::uint32_t>(width));
  putUint32(header, static_cast<std::uint32_t>(height));
  // Type 6 is RGB with alpha, 2 plain RGB: the same two that decodePng() takes.
  const std::uint8_t colourType = pixelBytes == 4 ? 6 : 2;
  header.insert(header.end(), {8, colourType, 0, 0, 0});  // 8 bits, deflate, no interlace
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", packed);
  putChunk(out, "IEND", {});
  return out;
}

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a write that fails late also counts. A file that
  // could not be opened gives false too.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::vector<std::uint8_t> encodePng(const RgbImage& image) {
  return encodePixels(image.pixels.data(), image.width, image.height, 3);
}

std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
  return encodePixels(image.pixels.data(), image.width, image.height, 4);
}

std::optional<RgbImage> decodePng(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kSignature.size() ||
      std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0)
    return std::nullopt;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // Stays 0 until a usable header is found, which is how a picture without one is told apart after
  // the loop.
  int pixelBytes = 0;
  std::vector<std::uint8_t> packed;
  std::size_t at = kSignature.size();
  // 12 bytes surround the data of a chunk: length, type and checksum, 4 each.
  while (at + 12 <= bytes.size()) {
    const std::uint32_t length = getUint32(bytes.data() + at);
    // Compared with what remains rather than added to `at`, so a huge length cannot wrap round;
    // the loop condition keeps the subtraction from going below 0.
    if (length > bytes.size() - at - 12) return std::nullopt;
    const std::string_view type(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
    const std::uint8_t* data = bytes.data() + at + 8;
    if (type == "IHDR" && length >= 13) {
      width = getUint32(data);
      height = getUint32(data + 4);
      if (data[8] != 8 || data[12] != 0 || (data[9] != 2 && data[9] != 6)) return std::nullopt;
      pixelBytes = data[9] == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      // The data may be split over several chunks, which together form one zlib stream.
      packed.insert(packed.end(), data, data + length);
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  // Checked before the sizes are multiplied and memory is asked for.
  if (pixelBytes == 0 || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide)
    return std::nullopt;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
  std::vector<std::uint8_t> raw((rowBytes + 1) * height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // rawSize goes in as the room available and comes back as the bytes produced. A stream that is
  // too long for the header's size fails in zlib, one that is too short fails the comparison.
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return std::nullopt;
  if (!unfilter(raw, rowBytes, static_cast<int>(height), pixelBytes)) return std::nullopt;
  RgbImage image(static_cast<int>(width), static_cast<int>(height));
  for (std::uint32_t y = 0; y < height; ++y) {
    // The last + 1 steps over the row's filter byte.
    const std::uint8_t* line = raw.data() + y * (rowBytes + 1) + 1;
    for (std::uint32_t x = 0; x < width; ++x) {
      // Copies 3 bytes but advances by pixelBytes, which is what drops the alpha.
      std::memcpy(&image.pixels[(y * width + x) * 3], line + x * pixelBytes, 3);
    }
  }
  return image;
}

bool writePngFile(const std::string& path, const RgbImage& image) {
  return writeBytes(path, encodePng(image));
}

bool writePngFile(const std::string& path, const RgbaImage& image) {
  return writeBytes(path, encodePng(image));
}

std::optional<RgbImage> readPngFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives the same empty result as one that cannot be decoded.
  if (!in) return std::nullopt;
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return decodePng(bytes);
}

}  // namespace torvak
