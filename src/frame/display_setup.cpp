#include "frame/display_setup.h"

#include "frame/seeding.h"

namespace torvak {

void setUpDisplay(Program& program) {
  Console& console = program.console;
  console.setColours(0, 0);
  console.clearScreen();
  console.emptyKeyQueue();
  // The display-kind test writes an invisible "H" in the corner; the console answers whether
  // the display it lands on is monochrome.
  console.showCursor(false);
  console.moveCursor(1, 1);
  console.print("H");
  console.newLine();
  program.frame.displayKind =
      console.isMonochrome() ? DisplayKind::Monochrome : DisplayKind::Colour;
  program.frame.colourStyles = colourStylesFor(program.frame.displayKind);
  console.setColours(7, 0);
  console.clearScreen();
  reseedRandom(program);
}

}  // namespace torvak
