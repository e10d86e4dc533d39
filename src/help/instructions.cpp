/*
 * Shows the rules as a small pager: the frame and the two bars are drawn once, then a loop clears
 * the middle, prints the current page and waits for a key. The page number lives only in
 * showInstructions, so each visit starts at page 1. The key test and the page change lean on each
 * other to keep that number between 1 and kInstructionPages.
 */
#include "help/instructions.h"

#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/screen_text.h"
#include "frame/title_screen.h"
#include "frame/translated_text.h"
#include "help/instruction_pages.h"

namespace torvak {
namespace {

// The heading bar from column 6; the key bar in three fields: columns 6-24, 26-49 and 51-74.
constexpr Message kHeading = screenText(69, "INSTRUKTIES TORVAK");
// These three widths and the four single blanks around them add up to 71 columns, 5 to 75, the
// same width as the heading bar and the cleared rows.
constexpr Message kMenuKey = screenText(19, "[Esc] Hoofdmenu");
constexpr Message kPreviousKey = screenText(24, "[PgUp] Vorige pagina");
constexpr Message kNextKey = screenText(24, "[PgDn] Volgende pagina");

}  // namespace

void showInstructions(Program& program) {
  Console& console = program.console;
  drawScreenFrame(program);
  setColourStyle(program, ColourStyleName::Heading);
  console.printAt(3, 5, spaces(1) + leftInField(textOf(program, kHeading), 70));
  console.printAt(22, 5,
                  spaces(1) + leftInField(textOf(program, kMenuKey), 19) + spaces(1) +
                      leftInField(textOf(program, kPreviousKey), 24) + spaces(1) +
                      leftInField(textOf(program, kNextKey), 24) + spaces(1));
  // Set before the loop because showInstructionPage prints in whatever colours are current.
  setColourStyle(program, ColourStyleName::Frame);
  int instructionPage = 1;
  for (;;) {
    // Page 2 runs to row 20 and page 3 stops at 19, so without this the last line of page 2 would
    // remain under page 3.
    for (int row = 4; row <= 21; ++row) console.printAt(row, 5, spaces(71));
    showInstructionPage(program, instructionPage);
    const Key key = waitForAcceptedKey(
        program,
        [&](const Key& k) {
          // Reads the page by reference, so the test follows each turn: PgUp is refused on page 1
          // and PgDn on page 4.
          return (isExtended(k, scancode::kPageUp) && instructionPage > 1) ||
                 (isExtended(k, scancode::kPageDown) && instructionPage < kInstructionPages);
        },
        OnEscape::Accept);
    if (isCharacter(key, keycode::kEscape)) return;
    // Escape has returned by now and the test admits only the two page keys, so what is not PgUp
    // is PgDn, and the step cannot leave the range.
    instructionPage += isExtended(key, scancode::kPageUp) ? -1 : 1;
  }
}

}  // namespace torvak
