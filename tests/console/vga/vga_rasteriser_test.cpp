/*
 * These tests read single pixels of drawn screens, then check that partial drawing agrees with
 * whole drawing. rasteriseScreen turns a TextScreen and its options into an image; changedCells
 * compares two screens with their options and gives the rectangle that rasteriseCells must draw
 * again over the older image. The options carry the blink phase and the display, so the same
 * screen can give different pictures. Screen rows and columns count from 1, pixels and CellRect
 * from 0.
 */
#include "console/vga/vga_rasteriser.h"

#include <gtest/gtest.h>

#include <optional>

#include "console/vga/vga_font.h"

namespace torvak {
namespace {

// One character at row 1, column 1 on an otherwise blank screen.
TextScreen oneCell(std::uint8_t character, std::uint8_t attribute) {
  TextScreen screen;
  screen.at(1, 1) = {character, attribute};
  return screen;
}

// A font row holds eight pixels but a cell is nine wide, so the ninth column needs a rule of its
// own: a copy of the eighth for some characters, background for the rest.
TEST(VgaRasteriser, NinthColumnRepeatsTheEighthOnlyForLineGraphics) {
  struct Case {
    std::uint8_t character;
    bool joins;
  };
  // The joining characters lie in 0xC0 to 0xDF. Both ends are listed along with their neighbours
  // 0xBF and 0xE0, so a range that is off by one fails.
  const Case cases[] = {
      {0xC4, true},  {0xCD, true},  {0xC0, true},  {0xC5, true},  {0xDA, true},  {0xDB, true},
      {0xDC, true},  {0xDF, true},  {0xBF, false}, {0xB0, false}, {0xB2, false}, {0xB3, false},
      {0xBA, false}, {0xE0, false}, {0xFE, false}, {'A', false},  {'-', false},  {0x00, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(repeatsEighthColumn(c.character), c.joins) << int{c.character};
    const RgbImage image = rasteriseScreen(oneCell(c.character, 0x1F), {});
    for (int y = 0; y < kVgaCellHeight; ++y) {
      // Bit 0 of a font row is its rightmost pixel, the eighth column. With attribute 0x1F a lit
      // pixel is white and an unlit one blue.
      const bool eighthLit = (kVgaFont[c.character][y] & 1) != 0;
      const std::uint32_t expected = c.joins && eighthLit ? 0xFFFFFF : 0x0000AA;
      EXPECT_EQ(image.at(8, y), expected) << "character " << int{c.character} << " line " << y;
    }
  }
}

TEST(VgaRasteriser, HorizontalBoxLinesJoinAcrossCells) {
  TextScreen screen;
  for (int column = 1; column <= 3; ++column) screen.at(2, column) = {0xCD, 0x07};  // ═
  const RgbImage image = rasteriseScreen(screen, {});
  int litRows = 0;
  for (int y = 16; y < 32; ++y) {
    bool unbroken = true;
    for (int x = 0; x < 27; ++x) unbroken = unbroken && image.at(x, y) == 0xAAAAAA;
    litRows += unbroken;
  }
  // The double line character has two strokes, so exactly two scan lines must be lit from end to
  // end.
  EXPECT_EQ(litRows, 2);
}

TEST(VgaRasteriser, HiddenBlinkPhaseShowsOnlyTheBackground) {
  // Attribute 0xCE is yellow on red with the blink bit. That bit must not brighten the background,
  // which stays 0xAA0000.
  const TextScreen screen = oneCell('A', 0x80 | 0x4E);
  const RgbImage shown = rasteriseScreen(screen, {});
  const RgbImage hidden = rasteriseScreen(screen, {.blinkingCharactersShown = false});
  bool anyForeground = false;
  for (int y = 0; y < kVgaCellHeight; ++y) {
    for (int x = 0; x < kVgaCellWidth; ++x) {
      // Seeing yellow in the shown phase proves that there was something to hide; a blank glyph
      // would pass the other check by itself.
      anyForeground = anyForeground || shown.at(x, y) == 0xFFFF55;
      EXPECT_EQ(hidden.at(x, y), 0xAA0000u);
    }
  }
  EXPECT_TRUE(anyForeground);
  // A cell without the blink bit does not change with the phase.
  EXPECT_EQ(rasteriseScreen(oneCell('A', 0x4E), {.blinkingCharactersShown = false}),
            rasteriseScreen(oneCell('A', 0x4E), {}));
}

TEST(VgaRasteriser, CursorIsTwoScanLinesInTheCellsForegroundWhileShown) {
  TextScreen screen = oneCell(' ', 0x1E);
  screen.cursorVisible = true;
  const RgbImage on = rasteriseScreen(screen, {});
  for (int y = 0; y < kVgaCellHeight; ++y) {
    const std::uint32_t expected = y == 13 || y == 14 ? 0xFFFF55 : 0x0000AA;
    EXPECT_EQ(on.at(0, y), expected) << y;
    EXPECT_EQ(on.at(7, y), expected) << y;
    EXPECT_EQ(on.at(8, y), 0x0000AAu) << y;
  }
  const RgbImage off = rasteriseScreen(screen, {.cursorShown = false});
  screen.cursorVisible = false;
  // A cursor in its hidden phase must leave the same image as a screen without a visible cursor.
  EXPECT_EQ(off, rasteriseScreen(screen, {}));
}

TEST(VgaRasteriser, OnlyVisibleBlinkingCellsAskForBlinking) {
  TextScreen screen;
  EXPECT_FALSE(hasVisibleBlink(screen));
  screen.at(5, 5) = {' ', 0x8F};         // a blank does not change
  screen.at(5, 6) = {'X', 0x84 | 0x40};  // red on red does not either
  EXPECT_FALSE(hasVisibleBlink(screen));
  // The last cell of the screen shows that the search reaches the far corner.
  screen.at(25, 80) = {'X', 0x8F};
  EXPECT_TRUE(hasVisibleBlink(screen));
}

// Drawing only the changed cells over the picture of the screen before gives the picture of the
// screen after, and a cursor that blinks or moves changes only its cells.
TEST(VgaRasteriser, RedrawingTheChangedCellsGivesTheWholeNewPicture) {
  TextScreen base;
  print(base, "Speler 1, wat is Uw naam?");
  // The two blinking cells lie at 9, 39 and 11, 2 counted from 0, so a change of the characters'
  // phase spans rows 9 to 11 and columns 2 to 39. Adding the cursor at 0, 26 stretches only the
  // top, to row 0.
  base.at(10, 40) = {'*', 0x80 | 0x1E};
  base.at(12, 3) = {0xDB, 0x8C};
  base.cursorVisible = true;
  moveCursor(base, 1, 27);
  const VgaRasterOptions steady{};
  const VgaRasterOptions hidden{.blinkingCharactersShown = false, .cursorShown = false};

  struct Case {
    const char* what;
    TextScreen after;
    VgaRasterOptions beforeLooks, afterLooks;
    std::optional<CellRect> cells;
  };
  TextScreen typed = base;
  // Typing starts at the cursor in column 27 and leaves it in column 29, so the rectangle takes in
  // the old cursor cell, both letters and the new cursor cell: columns 26 to 28 counted from 0.
  print(typed, "Ab");
  TextScreen moved = base;
  moveCursor(moved, 20, 5);
  TextScreen recoloured = base;
  recoloured.at(3, 70).attr = 0x4F;
  const VgaRasterOptions cursorOff{.cursorShown = false};
  const Case cases[] = {
      {"nothing", base, steady, steady, std::nullopt},
      {"cursor blinks", base, steady, cursorOff, CellRect{0, 26, 0, 26}},
      {"cursor moves", moved, steady, steady, CellRect{0, 4, 19, 26}},
      {"characters typed", typed, steady, steady, CellRect{0, 26, 0, 28}},
      {"colours only", recoloured, steady, steady, CellRect{2, 69, 2, 69}},
      {"blink phase", base, steady, {.blinkingCharactersShown = false}, CellRect{9, 2, 11, 39}},
      {"both phases", base, hidden, steady, CellRect{0, 2, 11, 39}},
      {"other display", base, steady, {.display = VgaDisplay::Monochrome}, CellRect{}},
  };
  for (const Case& c : cases) {
    const auto cells = changedCells(base, c.beforeLooks, c.after, c.afterLooks);
    EXPECT_EQ(cells, c.cells) << c.what;
    RgbImage picture = rasteriseScreen(base, c.beforeLooks);
    if (cells) rasteriseCells(c.after, c.afterLooks, *cells, picture);
    // This catches a rectangle that is too small; one that is too large still gives the right
    // picture, and only the comparison with the expected cells finds it.
    EXPECT_EQ(picture, rasteriseScreen(c.after, c.afterLooks)) << c.what;
  }
}

}  // namespace
}  // namespace torvak
