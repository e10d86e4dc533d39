/*
 * Checks an 80 by 25 text screen and the conversions between code page 437 and Unicode. The screen
 * tests set colours, move the cursor and print through free functions, then read cells back by
 * rows and columns counted from 1.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace torvak {
namespace {

TEST(TextScreen, PrintWritesCellsInCurrentColoursAndMovesCursor) {
  TextScreen screen;
  setColours(screen, 15, 4);
  moveCursor(screen, 3, 78);
  print(screen, "abc");
  EXPECT_EQ(screen.at(3, 78), (Cell{'a', 0x4F}));
  EXPECT_EQ(screen.at(3, 80), (Cell{'c', 0x4F}));
  EXPECT_EQ(screen.at(4, 1), (Cell{' ', 0x07}));
  // Filling column 80 does not wrap yet: the cursor leaves row 3 only when the next character is
  // printed.
  EXPECT_EQ(screen.cursorRow, 3);

  print(screen, "d");  // past column 80 the text goes on at the next row
  EXPECT_EQ(screen.at(4, 1), (Cell{'d', 0x4F}));
  EXPECT_EQ(screen.cursorRow, 4);
  EXPECT_EQ(screen.cursorColumn, 2);
}

TEST(TextScreen, BlinkingForegroundSetsBitSeven) {
  // Foregrounds from 16 up blink: 30 on background 1 becomes 0x80 | 0x10 | 14 = 0x9E.
  EXPECT_EQ(makeAttribute(16 + 14, 1), 0x80 | 0x10 | 14);
  EXPECT_EQ(makeAttribute(7, 0), 0x07);
}

TEST(TextScreen, ClearUsesCurrentColoursAndHomesCursor) {
  TextScreen screen;
  setColours(screen, 7, 0);
  moveCursor(screen, 10, 10);
  setColours(screen, 0, 7);
  clearScreen(screen);
  // Background 7 and foreground 0, the colours set last, give 0x70.
  EXPECT_EQ(screen.at(25, 80), (Cell{' ', 0x70}));
  EXPECT_EQ(screen.cursorRow, 1);
  EXPECT_EQ(screen.cursorColumn, 1);
}

TEST(TextScreen, NewLineOnLastRowScrollsUp) {
  TextScreen screen;
  moveCursor(screen, 25, 1);
  print(screen, "bottom");
  newLine(screen);
  EXPECT_EQ(rowText(screen, 24, 1, 6), "bottom");
  EXPECT_EQ(screen.cursorRow, 25);
}

TEST(Cp437, ControlBytesShowAsPcGlyphsNeverAsControls) {
  struct Case {
    std::uint8_t byte;
    const char* shown;
  };
  const Case cases[] = {{0, " "},   {1, "☺"},   {7, "•"},   {27, "←"},  {127, "⌂"},     {130, "é"},
                        {176, "░"}, {178, "▓"}, {205, "═"}, {254, "■"}, {255, "\u00A0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(utf8Encode(cp437ToUnicode(c.byte)), c.shown) << "byte " << int(c.byte);
  }
}

TEST(Cp437, RoundTripsEveryPrintableByte) {
  // Byte 0 shows as a blank just as 32 does, so it could not come back as itself.
  for (int b = 32; b < 256; ++b) {
    auto back = unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_FALSE(unicodeToCp437(U'€').has_value());
  EXPECT_EQ(cp437("╔═é"), std::string("\xC9\xCD\x82"));
}

}  // namespace
}  // namespace torvak
