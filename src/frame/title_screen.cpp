/*
 * Paints the title screen in layers: the shaded frame, the banner inside it and the footer over
 * its bottom row. drawScreenFrame clears the screen, so it has to come first. Text and shading are
 * CP437 bytes, one to a column.
 */
#include "frame/title_screen.h"

#include <array>
#include <string_view>

#include "frame/colours.h"
#include "frame/screen_text.h"
#include "frame/translated_text.h"

namespace torvak {
namespace {

constexpr std::uint8_t kLightShade = 176;
constexpr std::uint8_t kDarkShade = 178;

// TORVAK in letters 8 wide and 5 high, two columns apart; '#' is a dark-shade block.
// Rows 2 and 4 are the same, so the banner's rows 6 and 8 match.
constexpr std::array<std::string_view, 5> kBannerRows = {
    "########   ######   #######   ##    ##   ######   ##    ##",
    "   ##     ##    ##  ##    ##   ##  ##   ##    ##  ##  ##  ",
    "   ##     ##    ##  #######    ##  ##   ########  ####    ",
    "   ##     ##    ##  ##    ##   ##  ##   ##    ##  ##  ##  ",
    "   ##      ######   ##    ##     ##     ##    ##  ##    ##",
};

// From column 28 of the shaded bottom row, a blank before and after it.
constexpr Message kFooter = screenText(50, "Dobbelspel voor 1 tot 4 spelers");

}  // namespace

void drawScreenFrame(Program& program) {
  Console& console = program.console;
  console.setColours(15, 0);
  console.clearScreen();
  setColourStyle(program, ColourStyleName::Frame);
  const std::string shade3 = repeated(kLightShade, 3);
  const std::string fullShade = repeated(kLightShade, 79);
  // 3 shade columns, an edge, 71 inside, an edge and 3 more shade columns make 79, the width of
  // the full shaded rows.
  const std::string top = shade3 + boxRow(BoxLines::Double, BoxRow::Top, 71) + shade3;
  const std::string middle = shade3 + boxRow(BoxLines::Double, BoxRow::Middle, 71) + shade3;
  const std::string bottom = shade3 + boxRow(BoxLines::Double, BoxRow::Bottom, 71) + shade3;
  console.printAt(1, 1, fullShade);
  console.printAt(2, 1, top);
  for (int row = 3; row <= 22; ++row) console.printAt(row, 1, middle);
  console.printAt(23, 1, bottom);
  console.printAt(24, 1, fullShade);
}

void drawBanner(Program& program) {
  Console& console = program.console;
  setColourStyle(program, ColourStyleName::Frame);
  for (int i = 0; i < 5; ++i) {
    std::string row(kBannerRows[i]);
    // Only '#' becomes a block; the other characters turn into blanks, which clear the cells
    // between the letters.
    for (char& c : row) c = c == '#' ? static_cast<char>(kDarkShade) : ' ';
    // The rows are 58 characters long, so the banner covers rows 5 to 9 and columns 12 to 69.
    console.printAt(5 + i, 12, row);
    console.newLine();
  }
}

void drawFooter(Program& program) {
  program.console.setColours(15, 0);
  // The text is 31 characters in Dutch, so with its two blanks it replaces the shading from column
  // 27 to 59.
  program.console.printAt(24, 27, spaces(1) + textOf(program, kFooter) + spaces(1));
}

void showTitleScreen(Program& program) {
  drawScreenFrame(program);
  drawBanner(program);
  drawFooter(program);
}

}  // namespace torvak
