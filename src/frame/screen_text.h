#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Texts as the screens write them, in CP437.
namespace torvak {

// `value` right-aligned in `width` columns, like a "###" print pattern. A value that does not fit
// is shown whole, as the pattern would.
std::string rightAligned(long long value, int width);
std::string spaces(int count);
// `count` copies of one CP437 character.
std::string repeated(std::uint8_t ch, int count);

// A text in a field `width` columns wide, blanks filling the rest. The texts are CP437, one
// column to a byte; one wider than its field is returned whole.
std::string leftInField(std::string_view text, int width);
// (width - length) / 2 blanks before the text, the rest after it.
std::string centredInField(std::string_view text, int width);
// The same, but an odd blank goes before the text.
std::string centredLeaningRight(std::string_view text, int width);

enum class BoxLines { Single, Double };
enum class BoxRow { Top, Middle, Bottom };

// One row of a box that is `inside` columns wide between its edges: "╔═══╗", "║   ║" or "╚═══╝"
// (with single lines "┌───┐", "│   │", "└───┘").
std::string boxRow(BoxLines lines, BoxRow row, int inside);

}  // namespace torvak
