#include "frame/message_boxes.h"

#include <array>
#include <cctype>
#include <string_view>

#include "console/cp437.h"
#include "frame/abandon.h"
#include "frame/services.h"
#include "frame/title_screen.h"

namespace torvak {
namespace {

void drawBox(Program& program, int row, int column, const auto& lines) {
  setColourStyle(program, 5);
  for (std::string_view line : lines) program.console.printAt(row++, column, cp437(line));
}

std::string_view diskErrorLine(int fileError) {
  switch (fileError) {
    case error::kFileNotFound:
      return "║   Bestand niet gevonden   ║";
    case error::kPermissionDenied:
      return "║   Disk schrijfbeveiligd   ║";
    default:
      return "║         Disk fout         ║";
  }
}

}  // namespace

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

void askAbortGame(Program& program) {
  const SavedScreenState saved = saveScreen(program);
  constexpr std::array<std::string_view, 5> kBox = {
      "╔════════════════════════╗", "║                        ║", "║  Spel afbreken? (J/N)  ║",
      "║                        ║", "╚════════════════════════╝"};
  drawBox(program, 11, 27, kBox);
  Console& console = program.console;
  console.emptyKeyQueue();
  for (;;) {
    const Key key = console.waitForKey();
    if (key.size() == 1 && std::toupper(static_cast<unsigned char>(key[0])) == 'J') {
      showTitleScreen(program);
      returnToMainMenu();
    }
    if (key.size() == 1 && std::toupper(static_cast<unsigned char>(key[0])) == 'N') break;
    beep(program);
  }
  restoreScreen(program, saved);
}

void showDiskError(Program& program) {
  const SavedScreenState saved = saveScreen(program);
  const std::array<std::string_view, 7> box = {
      "╔═══════════════════════════╗",        "║                           ║",
      diskErrorLine(program.frame.fileError), "║                           ║",
      "║    (Druk op een toets)    ║",        "║                           ║",
      "╚═══════════════════════════╝"};
  drawBox(program, 12, 26, box);
  program.console.emptyKeyQueue();
  program.console.waitForKey();
  restoreScreen(program, saved);
}

}  // namespace torvak
