/*
 * Compares the characters of a screen with those of the previous call and converts only the
 * differing rows to UTF-8. Attributes are dropped before the comparison, so a mere colour change
 * yields no row.
 */
#include "console/web/screen_rows_text.h"

#include <algorithm>

#include "console/cp437.h"

namespace torvak {

std::vector<ScreenRowText> ScreenRowsText::changedRows(const TextScreen& screen) {
  std::array<std::uint8_t, kScreenCells> characters{};
  std::transform(screen.cells.begin(), screen.cells.end(), characters.begin(),
                 [](const Cell& cell) { return cell.ch; });
  std::vector<ScreenRowText> rows;
  for (int row = 1; row <= kScreenRows; ++row) {
    const auto first = static_cast<std::ptrdiff_t>(TextScreen::index(row, 1));
    const auto begin = characters.begin() + first;
    const auto end = begin + kScreenColumns;
    // Without an earlier screen given_ is empty, and no row is skipped.
    if (given_ && std::equal(begin, end, given_->begin() + first)) continue;
    std::string text;
    for (auto it = begin; it != end; ++it) text += utf8Encode(cp437ToUnicode(*it));
    rows.push_back({row, std::move(text)});
  }
  given_ = characters;
  return rows;
}

}  // namespace torvak
