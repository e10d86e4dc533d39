#pragma once

#include <array>
#include <cstdint>

namespace torvak {

// One character of the VGA's 8 x 16 font: a byte per scan line, the leftmost pixel in bit 7.
using VgaGlyph = std::array<std::uint8_t, 16>;
using VgaFont = std::array<VgaGlyph, 256>;

// Indexed by code-page-437 byte.
extern const VgaFont kVgaFont;

}  // namespace torvak
