#include "help/instructions.h"

#include "frame/services.h"
#include "frame/title_screen.h"
#include "help/instruction_pages.h"

namespace torvak {

void showInstructions(Program& program) {
  Console& console = program.console;
  drawScreenFrame(program);
  setColourStyle(program, 3);
  console.printAt(3, 5, " INSTRUKTIES TORVAK" + spaces(52));
  console.printAt(22, 5, " [Esc] Hoofdmenu     [PgUp] Vorige pagina     [PgDn] Volgende pagina   ");
  setColourStyle(program, 1);
  int instructionPage = 1;
  for (;;) {
    for (int row = 4; row <= 21; ++row) console.printAt(row, 5, spaces(71));
    showInstructionPage(program, instructionPage);
    console.emptyKeyQueue();
    for (;;) {
      const Key key = console.waitForKey();
      if (isCharacter(key, keycode::kEscape)) return;
      if (isExtended(key, scancode::kPageUp) && instructionPage > 1) {
        --instructionPage;
        break;
      }
      if (isExtended(key, scancode::kPageDown) && instructionPage < kInstructionPages) {
        ++instructionPage;
        break;
      }
      beep(program);
    }
  }
}

}  // namespace torvak
