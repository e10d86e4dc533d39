#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "console/cp437.h"
#include "frame/screen_text.h"
#include "scores/high_score_codec.h"
#include "support/scenario.h"

namespace torvak::testing {
namespace {

void writeHighScoreFile(const std::filesystem::path& folder, const std::string& bytes) {
  std::ofstream(folder / "TORVAK.HS", std::ios::binary) << bytes;
}

std::string fileOf(const HighScoreTable& table) {
  const HighScoreBytes bytes = encodeHighScores(table);
  return std::string(bytes.begin(), bytes.end());
}

TEST(HighScoreDisplay, EmptyFileShowsRanksBlankNamesAndZeros) {
  TemporaryDirectory dir;
  writeHighScoreFile(dir.path(), "");
  Scenario s({.dataDirectory = dir.path()});
  s.type("3");
  EXPECT_EQ(s.text(12, 33, 14), "HOOGSTE SCORES");
  EXPECT_EQ(s.text(21, 32, 17), "Druk op een toets");
  for (int k = 1; k <= 6; ++k) {
    const int row = 13 + k;
    EXPECT_EQ(s.text(row, 5, 71),
              spaces(20) + " " + std::to_string(k) + "." + spaces(19) + "      0" + spaces(22))
        << "row " << row;
    EXPECT_EQ(s.character(row, 30), 0);  // the file's code 0, shown as a blank
    EXPECT_EQ(s.attribute(row, 53), 0x4F);
  }
  EXPECT_EQ(s.text(2, 4, 1), "╔");  // drawn inside the title frame
  EXPECT_FALSE(s.screen().cursorVisible);

  s.type("x");  // any key goes back to the menu, without a beep
  EXPECT_EQ(s.text(14, 31, 16), "1. Torvak spelen");
  EXPECT_TRUE(s.tones().empty());
}

TEST(HighScoreDisplay, NamesAreShownByteForByteAndScoresKeepTheirSevenColumns) {
  TemporaryDirectory dir;
  HighScoreTable table;
  const std::string names[] = {"", "Max", "Jo", "\x1B[31m\a", "Ren\x82", "Ann", "Min"};
  const std::int32_t values[] = {0, INT_MAX, 10'000'000, 1234, -5, -1'000'000, INT_MIN};
  for (int k = 1; k <= 6; ++k) {
    table.names[k] = names[k];
    table.values[k] = values[k];
  }
  writeHighScoreFile(dir.path(), fileOf(table));
  Scenario s({.dataDirectory = dir.path()});
  s.type("3");
  EXPECT_EQ(s.text(14, 47, 7), "9999999");
  EXPECT_EQ(s.text(15, 47, 7), "9999999");
  EXPECT_EQ(s.text(16, 47, 7), "   1234");
  EXPECT_EQ(s.text(17, 47, 7), "     -5");
  EXPECT_EQ(s.text(18, 47, 7), "-999999");
  EXPECT_EQ(s.text(19, 47, 7), "-999999");
  for (int row = 14; row <= 19; ++row) {
    EXPECT_EQ(s.text(row, 54, 22), spaces(22)) << "row " << row;  // the frame stays whole
  }
  EXPECT_EQ(s.text(15, 30, 17), "Jo" + spaces(15));
  // Control bytes are CP437 glyphs on the grid, never passed on as control codes.
  EXPECT_EQ(s.character(16, 30), 27);
  EXPECT_EQ(s.character(16, 35), 7);
  EXPECT_EQ(s.text(16, 30, 6), "←[31m•");
  EXPECT_EQ(s.text(17, 30, 4), "René");
}

TEST(HighScoreDisplay, KeysTypedBeforeTheTableAreDiscarded) {
  TemporaryDirectory dir;
  writeHighScoreFile(dir.path(), "");
  Scenario s({.dataDirectory = dir.path()});
  s.type("3x");
  EXPECT_EQ(s.text(12, 33, 14), "HOOGSTE SCORES");
  s.press(kEsc);
  EXPECT_EQ(s.text(20, 30, 21), "Kies een mogelijkheid");
}

TEST(HighScoreDisplay, MissingFileShowsNotFoundBoxAndLeavesTheMenuAsItWas) {
  Scenario s;
  const TextScreen menu = s.screen();
  s.type("3");
  EXPECT_EQ(s.text(14, 26, 29), "║   Bestand niet gevonden   ║");
  s.press(kEsc);  // any key closes the box, Esc too
  // Back as it was, but for the cell the box leaves light grey on black.
  TextScreen expected = menu;
  expected.at(25, 79) = Cell{' ', 0x07};
  EXPECT_TRUE(s.screen().sameImage(expected));
  EXPECT_FALSE(std::filesystem::exists(s.highScoreFile()));
  s.type("9");
  EXPECT_TRUE(s.finished());
}

}  // namespace
}  // namespace torvak::testing
