/*
 * These tests drive a VgaPicture through its cycle: show() hands it a screen, update() draws what
 * is due at a given instant, and image() is compared with a whole draw by rasteriseScreen. Time is
 * passed in as a value, so the blink phases can be hit to the nanosecond without waiting. An empty
 * result from update() means that nothing was due, while a result carries the cells that changed.
 * Each test first draws the whole picture once, since only after that do later updates tell what a
 * change or a blink phase adds.
 */
#include "console/vga/vga_picture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace torvak {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using TimePoint = VgaPicture::TimePoint;

// Blinking is counted from the start given to the picture, and a start well away from zero shows
// up code that would count from the clock's own zero. At 70 frames a second, 8 frames take
// 114,285,714.3 ns, so the first whole nanosecond in the hidden phase ends in 715. Likewise 16
// frames take 228,571,428.6 ns, rounded up to 429.
const TimePoint kStart{std::chrono::seconds(1000)};
// The first instants of the cursor's and the characters' first hidden phases (8 and 16 frames).
const TimePoint kCursorHides = kStart + nanoseconds(114'285'715);
const TimePoint kCharactersHide = kStart + nanoseconds(228'571'429);

// The six letters start at column 5, so the cursor ends at row 3, column 11. The tests that show a
// cursor rely on that place.
TextScreen screenWithText() {
  TextScreen screen;
  moveCursor(screen, 3, 5);
  setColours(screen, 14, 1);
  print(screen, "TORVAK");
  return screen;
}

// The reference picture is drawn from nothing each time, so it cannot share a mistake that
// VgaPicture carries over from an earlier update.
RgbImage pictureOf(const TextScreen& screen, VgaRasterOptions looks) {
  return rasteriseScreen(screen, looks);
}

TEST(VgaPicture, AtFirstAllIsDrawnThenNothingUntilTheScreenLooksDifferent) {
  VgaPicture picture({}, kStart);
  const TextScreen screen = screenWithText();
  picture.show(screen);
  const auto first = picture.update(kStart);
  ASSERT_TRUE(first);
  // A default CellRect stands for the whole screen, which is what the first draw has to cover.
  EXPECT_EQ(first->changedCells, CellRect{});
  EXPECT_TRUE(picture.image() == pictureOf(screen, {}));
  EXPECT_EQ(picture.update(kStart + milliseconds(500)), std::nullopt);
  picture.show(screen);
  EXPECT_EQ(picture.update(kStart + milliseconds(600)), std::nullopt);
  // Colours the next print would use are no part of the picture.
  TextScreen recoloured = screen;
  // The cells keep their attributes here; only the colours for later printing change, so comparing
  // whole TextScreen values would wrongly make a draw due.
  setColours(recoloured, 4, 2);
  picture.show(recoloured);
  EXPECT_EQ(picture.update(kStart + milliseconds(700)), std::nullopt);

  TextScreen changed = screen;
  changed.at(20, 70) = {'X', 0x4F};
  picture.show(changed);
  const auto second = picture.update(kStart + milliseconds(800));
  ASSERT_TRUE(second);
  // Screen positions count from 1 and CellRect from 0, with both ends included: row 20, column 70
  // becomes 19, 69 as first and last cell.
  EXPECT_EQ(second->changedCells, (CellRect{19, 69, 19, 69}));
  EXPECT_TRUE(picture.image() == pictureOf(changed, {}));
}

TEST(VgaPicture, ABlinkingCursorIsDueAtEachChangeAndRedrawsOnlyItsCell) {
  VgaPicture picture({}, kStart);
  TextScreen screen = screenWithText();
  showCursor(screen, true);
  picture.show(screen);
  ASSERT_TRUE(picture.update(kStart));
  EXPECT_EQ(picture.nextBlinkChange(kStart), kCursorHides);
  // One nanosecond early must still be the shown phase; rounding the change down would make this
  // update draw.
  EXPECT_EQ(picture.update(kCursorHides - nanoseconds(1)), std::nullopt);
  const auto hidden = picture.update(kCursorHides);
  ASSERT_TRUE(hidden);
  const CellRect cursorCell{2, 10, 2, 10};  // after "TORVAK" at row 3, column 5
  EXPECT_EQ(hidden->changedCells, cursorCell);
  EXPECT_TRUE(picture.image() == pictureOf(screen, {.cursorShown = false}));
  EXPECT_EQ(picture.update(kCursorHides + milliseconds(50)), std::nullopt);
  const auto back = picture.nextBlinkChange(kCursorHides);
  ASSERT_TRUE(back);
  // The exact length of a phase is 8/70 s, about 114.29 ms, so the bounds leave room for rounding
  // to whole nanoseconds.
  EXPECT_GT(*back, kCursorHides + milliseconds(114));
  EXPECT_LT(*back, kCursorHides + milliseconds(115));
  const auto shown = picture.update(*back);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->changedCells, cursorCell);
  EXPECT_TRUE(picture.image() == pictureOf(screen, {}));
}

TEST(VgaPicture, OnlyWhatBlinksOnScreenMakesADrawDue) {
  struct Case {
    const char* what;
    bool blinkingCharacter;
    bool cursor;
    bool blink;
    std::optional<TimePoint> nextChange;
  };
  // With both kinds on screen the earlier change wins, which is the cursor's at 8 frames and not
  // the characters' at 16.
  const Case cases[] = {
      {"nothing blinks", false, false, true, std::nullopt},
      {"a blinking character", true, false, true, kCharactersHide},
      {"the cursor", false, true, true, kCursorHides},
      {"both", true, true, true, kCursorHides},
      {"both, blinking off", true, true, false, std::nullopt},
  };
  for (const Case& c : cases) {
    VgaPicture picture({.blink = c.blink}, kStart);
    TextScreen screen = screenWithText();
    // Attribute 0x8E is the blink bit 0x80 with yellow on black, 0x0E, so the star differs from
    // its background and its hiding can be seen.
    if (c.blinkingCharacter) screen.at(10, 10) = {'*', 0x8E};
    showCursor(screen, c.cursor);
    picture.show(screen);
    ASSERT_TRUE(picture.update(kStart)) << c.what;
    // The question is asked a little after the start, so the answer must be the end of the running
    // phase and not a phase's length added to the present moment.
    EXPECT_EQ(picture.nextBlinkChange(kStart + milliseconds(1)), c.nextChange) << c.what;
    // Where nothing follows the cursor's signal, its change draws nothing.
    const bool cursorDraws = c.cursor && c.blink;
    EXPECT_EQ(picture.update(kCursorHides).has_value(), cursorDraws) << c.what;
    const bool charactersDraw = c.blinkingCharacter && c.blink;
    // At 16 frames the characters hide while the cursor returns, so either one alone is enough to
    // make a draw due. This relies on the update at 8 frames having already hidden the cursor.
    EXPECT_EQ(picture.update(kCharactersHide).has_value(), charactersDraw || cursorDraws) << c.what;
    // 16 frames in, the cursor is back.
    EXPECT_TRUE(picture.image() == pictureOf(screen, {.blinkingCharactersShown = !charactersDraw}))
        << c.what;
  }
}

TEST(VgaPicture, ARedrawAskedForIsDueThoughNoCellChanged) {
  VgaPicture picture({}, kStart);
  picture.show(screenWithText());
  ASSERT_TRUE(picture.update(kStart));
  picture.redrawAll();
  const auto again = picture.update(kStart + milliseconds(10));
  ASSERT_TRUE(again);
  // Two kinds of nothing meet here: update() did return a draw, but its cells are empty because
  // the image itself stayed the same. The request counts once, so the next update has nothing due.
  EXPECT_EQ(again->changedCells, std::nullopt);
  EXPECT_EQ(picture.update(kStart + milliseconds(20)), std::nullopt);
}

TEST(VgaPicture, TheMonochromeDisplayDrawsItsOwnPicture) {
  VgaPicture picture({.monochrome = true}, kStart);
  TextScreen screen = screenWithText();
  screen.at(1, 1) = {'M', 0x70};
  picture.show(screen);
  ASSERT_TRUE(picture.update(kStart));
  EXPECT_TRUE(picture.image() == pictureOf(screen, {.display = VgaDisplay::Monochrome}));
  // Without this check the test would also pass if both sides ignored the display and drew the
  // same colours.
  EXPECT_FALSE(picture.image() == pictureOf(screen, {}));
}

// Drawing only what changed, step after step, gives the picture drawing everything would.
TEST(VgaPicture, ChangedCellsDrawnOneAfterAnotherMakeTheWholePicture) {
  VgaPicture picture({}, kStart);
  TextScreen screen;
  std::uint32_t state = 12345;
  // A fixed seed lets a failing step be run again. The low eight bits are shifted out because in a
  // generator that wraps at a power of two they repeat after short periods.
  const auto next = [&state](std::uint32_t below) {
    state = state * 1103515245 + 12345;
    return (state >> 8) % below;
  };
  TimePoint now = kStart;
  for (int step = 0; step < 120; ++step) {
    for (std::uint32_t n = next(4); n > 0; --n) {
      screen.at(static_cast<int>(next(25)) + 1, static_cast<int>(next(80)) + 1) = {
          static_cast<std::uint8_t>(next(256)), static_cast<std::uint8_t>(next(256))};
    }
    moveCursor(screen, static_cast<int>(next(25)) + 1, static_cast<int>(next(80)) + 1);
    showCursor(screen, next(2) == 0);
    // A step of 0 to 199 ms may stay within a phase or pass over a change, up to nearly 14 frames
    // at once, so missed phases are covered too.
    now += milliseconds(next(200));
    picture.show(screen);
    picture.update(now);
    // The expected phase comes straight from the time elapsed, independent of how many updates the
    // picture has had.
    const auto phase = vgaBlinkPhase(now - kStart, true);
    ASSERT_TRUE(picture.image() ==
                pictureOf(screen, {.blinkingCharactersShown = phase.charactersShown,
                                   .cursorShown = phase.cursorShown}))
        << "step " << step;
  }
}

}  // namespace
}  // namespace torvak
