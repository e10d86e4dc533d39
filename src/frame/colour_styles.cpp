/*
 * Holds one table of colour pairs for each display kind and looks styles up by number.
 */
#include "frame/colour_styles.h"

#include <cassert>

namespace torvak {
namespace {

// Entry 0 is a filler that lets the style numbers serve as indexes: Dice is 4, giving {15, 0} here
// and {15, 1} in the colour table.
constexpr std::array<ColourStyle, kColourStyleCount + 1> kMonochromeStyles = {
    {{}, {15, 0}, {15, 0}, {0, 7}, {15, 0}, {0, 7}, {15, 0}}};
constexpr std::array<ColourStyle, kColourStyleCount + 1> kColourStyles = {
    {{}, {15, 4}, {15, 2}, {15, 3}, {15, 1}, {15, 5}, {15, 6}}};

}  // namespace

ColourStyles colourStylesFor(DisplayKind kind) {
  return ColourStyles{kind == DisplayKind::Monochrome ? kMonochromeStyles : kColourStyles};
}

const ColourStyle& colourStyle(const ColourStyles& styles, ColourStyleName style) {
  const auto number = static_cast<std::size_t>(style);
  assert(number >= 1 && number <= kColourStyleCount);
  return styles.styles[number];
}

}  // namespace torvak
