/*
 * These tests follow one ScreenRowsText over successive looks at a screen. It remembers the
 * characters of the previous look, and changedRows gives the UTF-8 text of the rows that differ
 * from it, so each call also sets what the next one compares with. The first call has nothing to
 * compare with and gives all 25 rows.
 */
#include "console/web/screen_rows_text.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace torvak {
namespace {

std::vector<int> rowNumbers(const std::vector<ScreenRowText>& rows) {
  std::vector<int> numbers;
  for (const ScreenRowText& row : rows) numbers.push_back(row.row);
  return numbers;
}

std::string padded(std::string_view utf8) {
  std::string text(utf8);
  // Padding counts screen cells and not bytes: "■" is three bytes in UTF-8 but one cell, so it
  // gets 79 blanks.
  const std::size_t shown = cp437(utf8).size();
  return text + std::string(kScreenColumns - shown, ' ');
}

TEST(ScreenRowsText, GivesEveryRowFirstThenOnlyRowsWhoseCharactersChanged) {
  TextScreen screen;
  clearScreen(screen);
  ScreenRowsText text;
  const auto first = text.changedRows(screen);
  ASSERT_EQ(first.size(), 25u);
  EXPECT_EQ(first[0], (ScreenRowText{1, std::string(80, ' ')}));
  // The call above already took these rows, so the same screen gives nothing.
  EXPECT_TRUE(text.changedRows(screen).empty());

  moveCursor(screen, 14, 31);
  print(screen, "1. Torvak spelen");
  moveCursor(screen, 20, 30);
  print(screen, "Kies");
  EXPECT_EQ(rowNumbers(text.changedRows(screen)), (std::vector<int>{14, 20}));

  // What only changes the look gives nothing: colours, blinking, the cursor.
  screen.at(14, 31).attr = makeAttribute(31, 4);
  screen.cursorVisible = true;
  moveCursor(screen, 3, 3);
  EXPECT_TRUE(text.changedRows(screen).empty());

  // A row that changes and changes back between two looks is not given.
  screen.at(5, 1).ch = 'x';
  screen.at(5, 1).ch = ' ';
  EXPECT_TRUE(text.changedRows(screen).empty());
}

TEST(ScreenRowsText, RowsAreTheCodePageGlyphsNeverControlCharacters) {
  TextScreen screen;
  clearScreen(screen);
  ScreenRowsText text;
  // The first look is spent here, leaving each case with just the one row it writes.
  text.changedRows(screen);
  struct Case {
    const char* what;
    std::string cp437Bytes;
    std::string expected;
  };
  const Case cases[] = {
      {"box lines and shades", cp437("░║ 1. Eén ║▓"), padded("░║ 1. Eén ║▓")},
      {"a pip", std::string(1, '\xFE'), padded("■")},
      {"escape, bell, newline and DEL as the VGA shows them", std::string("\x1B\x07\n\x7F", 4),
       padded("←•◙⌂")},
      {"the 8-bit CSI byte", std::string(1, '\x9B'), padded("¢")},
      {"byte 0 as a blank", std::string(1, '\0'), std::string(80, ' ')},
  };
  int row = 1;
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < c.cp437Bytes.size(); ++i)
      screen.at(row, 1 + static_cast<int>(i)).ch = static_cast<std::uint8_t>(c.cp437Bytes[i]);
    const auto rows = text.changedRows(screen);
    // A changed character counts even when the text stays the same: byte 0 replaces a blank and
    // still reads as 80 blanks, yet its row is given.
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0], (ScreenRowText{row, c.expected})) << c.what;
    for (const char byte : rows[0].text) {
      // Where char is signed, the bytes of a UTF-8 sequence are negative and would wrongly count
      // as below 0x20 without this cast.
      const auto b = static_cast<unsigned char>(byte);
      EXPECT_FALSE(b < 0x20 || b == 0x7F) << c.what;
    }
    ++row;
  }
}

}  // namespace
}  // namespace torvak
