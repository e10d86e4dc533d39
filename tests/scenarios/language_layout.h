#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "console/text_screen.h"
#include "lang/language.h"

// One screen in two languages: the same boxes, panels and colours, the texts in their fields.
namespace torvak::testing {

inline Language english() {
  return *languageWithCode("en");
}

// Where a text of the screen may stand: a row from one column to another. Its cells keep their
// colours in every language, but for the footer, which lies on the shaded frame and is as long as
// its text.
struct Field {
  int row;
  int first;
  int last;
  bool onShade = false;
};

inline const Field kFooter{24, 27, 78, true};

inline bool isLineOrShade(std::uint8_t ch) {
  return ch >= 0xB0 && ch <= 0xDF;
}

// A translated screen against the Dutch one: outside the fields every cell is the same; inside
// them the colours are, and the translation draws no line or shade there that Dutch does not have.
inline ::testing::AssertionResult sameLayout(const TextScreen& dutch, const TextScreen& translated,
                                             const std::vector<Field>& fields) {
  auto failure = ::testing::AssertionFailure();
  bool failed = false;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& d = dutch.at(row, column);
      const Cell& e = translated.at(row, column);
      const Field* field = nullptr;
      for (const Field& f : fields) {
        if (f.row == row && column >= f.first && column <= f.last) field = &f;
      }
      const char* fault = nullptr;
      if (field == nullptr) {
        if (!(d == e)) fault = "differs outside the texts' fields";
      } else if (!field->onShade) {
        if (d.attr != e.attr) fault = "has another colour";
        if (isLineOrShade(e.ch) && e.ch != d.ch) fault = "has a line or shade of its own";
      }
      if (fault != nullptr) {
        failed = true;
        failure << "row " << row << ", column " << column << " " << fault << ": " << int(e.ch)
                << "/" << int(e.attr) << " where Dutch has " << int(d.ch) << "/" << int(d.attr)
                << "\n";
      }
    }
  }
  const bool sameCursor = dutch.cursorVisible == translated.cursorVisible &&
                          (!dutch.cursorVisible || (dutch.cursorRow == translated.cursorRow &&
                                                    dutch.cursorColumn == translated.cursorColumn));
  if (!sameCursor) {
    failed = true;
    failure << "the cursor is elsewhere\n";
  }
  if (!failed) return ::testing::AssertionSuccess();
  return failure << toString(translated) << "\nbeside Dutch\n" << toString(dutch);
}

}  // namespace torvak::testing
