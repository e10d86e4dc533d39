/*
 * Lets the user edit one line on the screen by looping over redraw, a wait for a key and
 * stepLineEdit, which holds all the editing rules. The field's place is read from the cursor once
 * at the start, since every redraw moves the cursor. The loop ends on Enter, with the text padded,
 * or leaves through returnToMainMenu on Escape.
 */
#include "input/line_editor.h"

#include "frame/abandon.h"
#include "frame/screen_text.h"
#include "input/line_edit_step.h"

namespace torvak {
namespace {

struct Field {
  int row;
  int column;
  int maxLength;
};

void redraw(Program& program, const Field& field, const LineEditState& edit) {
  Console& console = program.console;
  const int length = static_cast<int>(edit.text.size());
  // The text is already one shorter here, so this is the cell its last character held: "ABC" cut
  // to "AB" blanks the third cell.
  if (edit.removedCharacter) console.printAt(field.row, field.column + length, " ");
  if (length > field.maxLength || edit.replace == LineEditState::Replace::BlankNextRedraw) {
    console.printAt(field.row, field.column, spaces(field.maxLength));
  }
  console.printAt(field.row, field.column, edit.text);
  // cursorIndex counts from 1, so 1 is the field's first cell; behind a full text the cursor
  // stands just outside the field.
  console.moveCursor(field.row, field.column + edit.cursorIndex - 1);
  console.showCursor(true);
}

}  // namespace

void editLine(Program& program, std::string& text, int maxLength, std::string_view initialText) {
  Console& console = program.console;
  const Field field{console.cursorRow(), console.cursorColumn(), maxLength};
  LineEditState edit = startLineEdit(initialText, maxLength);
  text = edit.text;
  // Keys pressed before the field appeared are dropped, so they do not end up in the text.
  console.emptyKeyQueue();
  console.printAt(field.row, field.column, spaces(maxLength));
  for (;;) {
    redraw(program, field, edit);
    // Must follow redraw, which needs to see the flag once; left standing, it would blank the
    // field on every key.
    if (edit.replace == LineEditState::Replace::BlankNextRedraw) {
      edit.replace = LineEditState::Replace::Done;
    }
    const LineEditOutcome outcome = stepLineEdit(edit, console.waitForKey());
    text = edit.text;  // the caller's text follows every key, also when the edit is abandoned
    if (outcome == LineEditOutcome::Enter) break;
    // Does not come back, so on this path the text stays unpadded and the lines after the loop are
    // skipped.
    if (outcome == LineEditOutcome::Escape) returnToMainMenu();
  }
  if (static_cast<int>(text.size()) < maxLength) text.resize(maxLength, ' ');
  console.showCursor(false);
  console.moveCursor(field.row, field.column);
}

// Undoes the padding of editLine, along with blanks typed at the end; a text of blanks only
// becomes empty.
void trimTrailingSpaces(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace torvak
