/*
 * Builds the padded, centred and boxed strings that the screens print. The field functions differ
 * only in how many blanks they ask inField to put before the text. Widths count bytes, which equal
 * columns only for text already in CP437.
 */
#include "frame/screen_text.h"

#include <string_view>

#include "console/cp437.h"

namespace torvak {

std::string rightAligned(long long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) >= width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

std::string spaces(int count) {
  // A negative count gives an empty string; inField relies on this when a text is wider than its
  // field.
  return std::string(count > 0 ? count : 0, ' ');
}

std::string repeated(std::uint8_t ch, int count) {
  return std::string(count > 0 ? count : 0, static_cast<char>(ch));
}

namespace {

std::string inField(std::string_view text, int width, int blanksBefore) {
  const int blanksAfter = width - static_cast<int>(text.size()) - blanksBefore;
  return spaces(blanksBefore) + std::string(text) + spaces(blanksAfter);
}

}  // namespace

std::string leftInField(std::string_view text, int width) {
  return inField(text, width, 0);
}

std::string centredInField(std::string_view text, int width) {
  return inField(text, width, (width - static_cast<int>(text.size())) / 2);
}

std::string centredLeaningRight(std::string_view text, int width) {
  // Three letters in a field of 6 get (6 - 3 + 1) / 2 = 2 blanks before and 1 after;
  // centredInField gives 1 and 2.
  return inField(text, width, (width - static_cast<int>(text.size()) + 1) / 2);
}

std::string boxRow(BoxLines lines, BoxRow row, int inside) {
  // Left edge, fill and right edge of each row, single lines first.
  constexpr std::string_view kEdges[2][3][3] = {
      {{"┌", "─", "┐"}, {"│", " ", "│"}, {"└", "─", "┘"}},
      {{"╔", "═", "╗"}, {"║", " ", "║"}, {"╚", "═", "╝"}},
  };
  // The enumerators index the table, so their order must match it.
  const auto& edges = kEdges[static_cast<int>(lines)][static_cast<int>(row)];
  const std::string fill = cp437(edges[1]);
  return cp437(edges[0]) + repeated(static_cast<std::uint8_t>(fill[0]), inside) + cp437(edges[2]);
}

}  // namespace torvak
