#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/vga/vga_image.h"

// PNG files of RGB pictures: the screenshots and the stored pictures the tests compare with; and
// of RGBA pictures: the icons.
namespace torvak {

std::vector<std::uint8_t> encodePng(const RgbImage& image);
std::vector<std::uint8_t> encodePng(const RgbaImage& image);
// Reads 8-bit RGB and RGBA (alpha dropped), not interlaced; nothing for anything else.
std::optional<RgbImage> decodePng(std::span<const std::uint8_t> bytes);

bool writePngFile(const std::string& path, const RgbImage& image);
bool writePngFile(const std::string& path, const RgbaImage& image);
std::optional<RgbImage> readPngFile(const std::string& path);

}  // namespace torvak
