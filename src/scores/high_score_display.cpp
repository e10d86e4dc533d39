#include "scores/high_score_display.h"

#include <algorithm>
#include <string>

#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/screen_text.h"
#include "frame/translated_text.h"
#include "scores/high_score_codec.h"

namespace torvak {
namespace {

constexpr int kScoreColumns = 7;

// Centred between columns 6 and 74.
constexpr Message kHeading = screenText(69, "HOOGSTE SCORES");
constexpr Message kPressAKey = screenText(69, "Druk op een toets");

// Only a file altered outside the game holds a score wider than its 7 columns; it is shown
// clamped to the widest value that fits, so the table keeps its shape and its order.
std::string scoreText(std::int32_t score) {
  return rightAligned(std::clamp<std::int32_t>(score, -999'999, 9'999'999), kScoreColumns);
}

}  // namespace

void showHighScores(Program& program, const HighScoreTable& table) {
  Console& console = program.console;
  setColourStyle(program, ColourStyleName::Frame);
  for (int row = 10; row <= 22; ++row) console.printAt(row, 5, spaces(71));
  console.printAt(12, 6, centredInField(textOf(program, kHeading), 69));
  for (int k = 1; k <= kHighScoreEntries; ++k) {
    const int row = 13 + k;
    console.printAt(row, 25, rightAligned(k, 2) + ".");
    // Name bytes go into the cells as they are: code 0 shows as a blank, every other byte as its
    // CP437 character.
    console.printAt(row, 30, std::string_view(table.names[k]).substr(0, kHighScoreNameBytes));
    console.printAt(row, 47, scoreText(table.values[k]));
  }
  console.printAt(21, 6, centredInField(textOf(program, kPressAKey), 69));
  waitForAcceptedKey(program, anyKey, OnEscape::Accept);
}

}  // namespace torvak
