#include "frame/screen_save.h"

namespace torvak {

SavedScreenState saveScreen(Program& program) {
  Console& console = program.console;
  SavedScreenState saved;
  saved.cursorRow = console.cursorRow();
  saved.cursorColumn = console.cursorColumn();
  // The current colours are read back from a cell printed in them, as the PC version had to.
  console.moveCursor(25, 79);
  console.print(" ");
  const int attribute = console.screenAttr(25, 79);
  saved.foreground = attribute % 16;
  saved.background = (attribute - saved.foreground) / 16;
  console.setColours(7, 0);
  console.moveCursor(25, 79);
  console.print(" ");
  console.readCells(program.frame.screenBuffer);
  return saved;
}

void restoreScreen(Program& program, const SavedScreenState& saved) {
  Console& console = program.console;
  console.writeCells(program.frame.screenBuffer);
  console.moveCursor(saved.cursorRow, saved.cursorColumn);
  console.setColours(saved.foreground, saved.background);
}

}  // namespace torvak
