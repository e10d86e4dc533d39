#include "console/net/screen_mirror.h"

#include <gtest/gtest.h>

#include <random>

#include "console/net/message_kinds.h"
#include "console/net/screen_update.h"
#include "console/net/server_messages.h"

namespace torvak::net {
namespace {

// What a device shows after taking the message on top of what it showed.
TextScreen received(const TextScreen& shown, const Bytes& message) {
  const auto decoded = decodeServerMessage(message);
  EXPECT_TRUE(decoded.has_value());
  TextScreen screen = shown;
  if (decoded) applyScreenUpdate(std::get<ScreenUpdate>(*decoded), screen);
  return screen;
}

void expectSameImage(const TextScreen& a, const TextScreen& b) {
  EXPECT_TRUE(a.sameImage(b)) << toString(a) << "\n---\n" << toString(b);
}

// A screen such as the game draws: a blue frame of double lines, a title and some text.
TextScreen gameLikeScreen() {
  TextScreen screen;
  setColours(screen, 15, 1);
  clearScreen(screen);
  const std::string top = "\xc9" + std::string(78, '\xcd') + "\xbb";
  moveCursor(screen, 1, 1);
  print(screen, top);
  for (int row = 2; row < kScreenRows; ++row) {
    moveCursor(screen, row, 1);
    print(screen, "\xba");
    moveCursor(screen, row, 80);
    print(screen, "\xba");
  }
  moveCursor(screen, 25, 1);
  print(screen, "\xc8" + std::string(78, '\xcd') + "\xbc");
  setColours(screen, 14, 1);
  moveCursor(screen, 3, 35);
  print(screen, "T O R V A K");
  setColours(screen, 7, 1);
  for (int row = 8; row <= 12; ++row) {
    moveCursor(screen, row, 30);
    print(screen, std::to_string(row - 7) + ". Een keuze in het menu");
  }
  moveCursor(screen, 1, 1);
  return screen;
}

TEST(ScreenMirror, AChangeCostsAFewBytesAndNothingCostsNothing) {
  ScreenMirror mirror;
  TextScreen screen = gameLikeScreen();
  const auto first = mirror.update(screen);
  ASSERT_TRUE(first.has_value());
  // The whole picture, from a blank screen: runs of repeats and text, far below 2 bytes a cell.
  EXPECT_LT(first->size(), 700u);
  TextScreen shown = received(TextScreen{}, *first);
  expectSameImage(shown, screen);

  EXPECT_FALSE(mirror.update(screen).has_value());
  // Colours the game sets for what it draws next are no part of the picture.
  setColours(screen, 4, 2);
  EXPECT_FALSE(mirror.update(screen).has_value());

  screen.at(13, 56) = Cell{'x', 0x1E};
  const auto oneCell = mirror.update(screen);
  ASSERT_TRUE(oneCell.has_value());
  EXPECT_EQ(oneCell->size(), 7u);  // kind, flags, run head (3), the cell (2)
  shown = received(shown, *oneCell);
  expectSameImage(shown, screen);

  moveCursor(screen, 14, 20);
  const auto cursorOnly = mirror.update(screen);
  ASSERT_TRUE(cursorOnly.has_value());
  EXPECT_EQ(cursorOnly->size(), 4u);
  shown = received(shown, *cursorOnly);
  expectSameImage(shown, screen);

  showCursor(screen, true);
  const auto visible = mirror.update(screen);
  ASSERT_TRUE(visible.has_value());
  EXPECT_EQ(visible->size(), 2u);
  expectSameImage(received(shown, *visible), screen);
}

TEST(ScreenMirror, AWholeNewScreenStaysCompact) {
  ScreenMirror mirror;
  TextScreen screen = gameLikeScreen();
  TextScreen shown = received(TextScreen{}, *mirror.update(screen));

  // Cleared to another colour: one run.
  setColours(screen, 7, 0);
  clearScreen(screen);
  const auto cleared = mirror.update(screen);
  ASSERT_TRUE(cleared.has_value());
  EXPECT_LE(cleared->size(), 10u);
  shown = received(shown, *cleared);
  expectSameImage(shown, screen);

  // The worst case, every cell in a colour of its own: two bytes a cell and little more.
  std::mt19937 random(7);
  for (Cell& cell : screen.cells) {
    cell = Cell{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
  }
  const auto noise = mirror.update(screen);
  ASSERT_TRUE(noise.has_value());
  EXPECT_LE(noise->size(), 2u * kScreenCells + 64);
  expectSameImage(received(shown, *noise), screen);
}

// Screens changed in every way the game changes them, each sent as the difference to the last:
// the device always ends up with the host's picture.
TEST(ScreenMirror, EveryDifferenceBringsTheDeviceToTheHostsScreen) {
  std::mt19937 random(20);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  ScreenMirror mirror;
  TextScreen screen;
  TextScreen shown;
  for (int round = 0; round < 2000; ++round) {
    switch (pick(0, 6)) {
      case 0:  // a few cells anywhere
        for (int n = pick(1, 5); n > 0; --n) {
          screen.at(pick(1, 25), pick(1, 80)) = Cell{static_cast<std::uint8_t>(pick(0, 255)),
                                                     static_cast<std::uint8_t>(pick(0, 255))};
        }
        break;
      case 1:  // text in one colour
        setColours(screen, pick(0, 31), pick(0, 7));
        moveCursor(screen, pick(1, 25), pick(1, 80));
        print(screen, std::string(static_cast<std::size_t>(pick(1, 120)),
                                  static_cast<char>(pick(32, 126))));
        break;
      case 2:  // a cleared screen
        setColours(screen, pick(0, 15), pick(0, 7));
        clearScreen(screen);
        break;
      case 3:  // a block of one cell
        for (int row = pick(1, 25), rows = pick(1, 5); rows > 0 && row <= 25; --rows, ++row) {
          for (int column = pick(1, 70), n = pick(1, 30); n > 0 && column <= 80; --n, ++column) {
            screen.at(row, column) = Cell{'#', 0x4F};
          }
        }
        break;
      case 4:  // the cursor
        moveCursor(screen, pick(1, 25), pick(1, 80));
        showCursor(screen, pick(0, 1) == 1);
        if (pick(0, 3) == 0) screen.cursorColumn = kScreenColumns + 1;
        break;
      case 5:  // alternating colours in a row
        for (int column = 1; column <= 80; ++column) {
          screen.at(pick(1, 25), column).attr = static_cast<std::uint8_t>(column % 3 ? 0x17 : 0x71);
        }
        break;
      default:  // nothing
        break;
    }
    if (const auto message = mirror.update(screen)) {
      ASSERT_LE(message->size(), kMaxServerMessage);
      shown = received(shown, *message);
    }
    ASSERT_TRUE(shown.sameImage(screen)) << "round " << round;
  }
}

}  // namespace
}  // namespace torvak::net
