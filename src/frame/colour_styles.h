#pragma once

#include <array>

namespace torvak {

enum class DisplayKind { Monochrome, Colour };

struct ColourStyle {
  int foreground = 7;
  int background = 0;
};

inline constexpr int kColourStyleCount = 6;

// Colour styles 1..6, filled once at start-up for the display kind; index 0 carries nothing.
struct ColourStyles {
  std::array<ColourStyle, kColourStyleCount + 1> styles{};
};

ColourStyles colourStylesFor(DisplayKind kind);
// Style 1..6; any other number is a fault of the caller.
const ColourStyle& colourStyle(const ColourStyles& styles, int style);

}  // namespace torvak
