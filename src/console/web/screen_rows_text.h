#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/text_screen.h"

namespace torvak {

// A row of the screen as text, for the page's copy of the screen that a screen reader reads.
struct ScreenRowText {
  int row = 1;  // 1..25
  // The row's 80 characters as UTF-8 through the CP437 table: never a control character.
  std::string text;
  friend bool operator==(const ScreenRowText&, const ScreenRowText&) = default;
};

// Gives the rows of each screen shown whose characters differ from the screen it gave before, so
// that the page's copy follows the screen; colours, blinking and the cursor give none.
class ScreenRowsText {
 public:
  // Every row the first time.
  std::vector<ScreenRowText> changedRows(const TextScreen& screen);

 private:
  std::optional<std::array<std::uint8_t, kScreenCells>> given_;
};

}  // namespace torvak
