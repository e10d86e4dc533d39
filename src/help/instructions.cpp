#include "help/instructions.h"

#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/screen_text.h"
#include "frame/title_screen.h"
#include "help/instruction_pages.h"

namespace torvak {

void showInstructions(Program& program) {
  Console& console = program.console;
  drawScreenFrame(program);
  setColourStyle(program, ColourStyleName::Heading);
  console.printAt(3, 5, " INSTRUKTIES TORVAK" + spaces(52));
  console.printAt(22, 5, " [Esc] Hoofdmenu     [PgUp] Vorige pagina     [PgDn] Volgende pagina   ");
  setColourStyle(program, ColourStyleName::Frame);
  int instructionPage = 1;
  for (;;) {
    for (int row = 4; row <= 21; ++row) console.printAt(row, 5, spaces(71));
    showInstructionPage(program, instructionPage);
    const Key key = waitForAcceptedKey(
        program,
        [&](const Key& k) {
          return (isExtended(k, scancode::kPageUp) && instructionPage > 1) ||
                 (isExtended(k, scancode::kPageDown) && instructionPage < kInstructionPages);
        },
        OnEscape::Accept);
    if (isCharacter(key, keycode::kEscape)) return;
    instructionPage += isExtended(key, scancode::kPageUp) ? -1 : 1;
  }
}

}  // namespace torvak
