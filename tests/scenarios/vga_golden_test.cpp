/*
 * Renders text screens to RGB pictures and compares them pixel by pixel with stored PNG files. A
 * test plays a scenario up to the screen it wants, rasterises that screen and hands the picture to
 * expectMatchesGolden with a name. The name picks the stored file, so two pictures must not share
 * one. With the update variable set, the same path through the code stores pictures instead of
 * comparing them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "console/cp437.h"
#include "console/vga/png_file.h"
#include "console/vga/vga_rasteriser.h"
#include "scenarios/game_scenario.h"

// The VGA pictures of a few screens against pictures stored in tests/console/vga/golden/. After a
// deliberate change to the picture, TORVAK_UPDATE_GOLDEN=1 writes them anew; look at them before
// committing.
namespace torvak::testing {
namespace {

std::string goldenPath(const std::string& name) {
  return std::string(TORVAK_VGA_GOLDEN_DIR) + "/" + name + ".png";
}

// Where two pictures differ first, for the failure message.
std::string firstDifference(const RgbImage& actual, const RgbImage& expected) {
  // Sizes come first because the loops below index both pictures by the width and height of the
  // actual one.
  if (actual.width != expected.width || actual.height != expected.height) return "sizes differ";
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (actual.at(x, y) != expected.at(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               std::to_string(actual.at(x, y)) + ", stored " + std::to_string(expected.at(x, y));
      }
    }
  }
  return "";
}

void expectMatchesGolden(const RgbImage& actual, const std::string& name) {
  const std::string path = goldenPath(name);
  // Only the first character counts: "1" stores, while "0", an empty value or no variable at all
  // compares.
  if (const char* update = std::getenv("TORVAK_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(writePngFile(path, actual)) << path;
    return;
  }
  const auto expected = readPngFile(path);
  ASSERT_TRUE(expected) << "cannot read " << path;
  const std::string difference = firstDifference(actual, *expected);
  if (!difference.empty()) {
    const std::string actualPath = ::testing::TempDir() + name + ".actual.png";
    writePngFile(actualPath, actual);
    // A non-fatal failure, so a test with two pictures still compares the second after the first
    // one differs.
    ADD_FAILURE() << name << ": " << difference << "; the picture made is in " << actualPath;
  }
}

TEST(VgaGolden, TitleScreenWithTheMenu) {
  Scenario s;
  expectMatchesGolden(rasteriseScreen(s.screen(), {}), "title_menu");
}

TEST(VgaGolden, TitleScreenWithTheMenuOnTheMonochromeDisplay) {
  Scenario s({.monochrome = true});
  expectMatchesGolden(rasteriseScreen(s.screen(), {.display = VgaDisplay::Monochrome}),
                      "title_menu_mono");
}

TEST(VgaGolden, GameScreenWithHeldDiceAndStruckNumbers) {
  Scenario s({.seed = 7});
  startGame(s, {"Renée", "Bram"});
  rigNextThrow(s, {2, 2, 3, 5, 6});
  s.press(kEnter);
  ASSERT_TRUE(atHoldWait(s));
  s.type("12");
  // Three values are enough here: keys 1 and 2 held two of the five dice.
  rigNextThrow(s, {4, 1, 6});
  s.press(kEnter);
  ASSERT_TRUE(atHoldWait(s));
  s.type("5");
  expectMatchesGolden(rasteriseScreen(s.screen(), {}), "game_held");
}

// The game itself draws no blinking cells; a name being typed shows the cursor.
TextScreen blinkingScreen() {
  Scenario s;
  s.type("1");
  s.type("1");
  s.type(cp437("Eé"));
  TextScreen screen = s.screen();
  // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(screen.cursorVisible);
  const std::string text = cp437("Knippert ░▒▓ █▄▌▐▀ ╔═╦═╗ ■");
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bit 7 of a text-mode attribute is the blink bit: 0xCE has it set and 0x0F has it clear, so
    // the same text stands once blinking and once steady below.
    screen.at(24, 10 + static_cast<int>(i)) = {static_cast<std::uint8_t>(text[i]), 0xCE};
    screen.at(25, 10 + static_cast<int>(i)) = {static_cast<std::uint8_t>(text[i]), 0x0F};
  }
  return screen;
}

TEST(VgaGolden, BothBlinkPhases) {
  const TextScreen screen = blinkingScreen();
  expectMatchesGolden(rasteriseScreen(screen, {}), "blink_shown");
  expectMatchesGolden(
      rasteriseScreen(screen, {.blinkingCharactersShown = false, .cursorShown = false}),
      "blink_hidden");
}

}  // namespace
}  // namespace torvak::testing
