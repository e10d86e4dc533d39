/*
 * Applies one key at a time to a line of text in overwrite mode, without touching the screen.
 * startLineEdit builds the state, and stepLineEdit first settles whether a full field gets
 * replaced, then reports Enter or Escape, or lets editWith change the text and cursor. The cursor
 * counts from 1 and may stand one past the text, which is where typing appends. The caller draws
 * the result and must itself move replace from BlankNextRedraw to Done.
 */
#include "input/line_edit_step.h"

#include <algorithm>

namespace torvak {
namespace {

int length(const LineEditState& edit) {
  return static_cast<int>(edit.text.size());
}

bool isCharacterKey(const Key& key) {
  // The cast keeps characters above 127 from turning negative where char is signed, which would
  // shut out the accented letters of CP437.
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32;
}

// With "ABC" and the cursor at 2, x gives "AxC" and cursor 3. Past the last cell the key is
// dropped, so typing cannot outgrow maxLength.
void typeCharacter(LineEditState& edit, char c) {
  if (edit.cursorIndex > edit.maxLength) return;
  if (edit.cursorIndex <= length(edit)) {
    edit.text[edit.cursorIndex - 1] = c;
  } else {
    edit.text.push_back(c);
  }
  ++edit.cursorIndex;
}

// Removes the character before the cursor; a cursor beyond the text removes nothing.
// Returns whether a character went.
bool backspace(LineEditState& edit) {
  if (edit.text.empty() || edit.cursorIndex <= 1) return false;
  const int removeAt = edit.cursorIndex - 1;
  --edit.cursorIndex;
  if (removeAt > length(edit)) return false;
  edit.text.erase(removeAt - 1, 1);
  return true;
}

// Shifts the rest right and leaves the cursor on the new blank; in a full field the last character
// falls off: "ABC" of 3 at cursor 2 becomes "A B". At the end of the text nothing happens, except
// that an empty text does take a blank.
void insertBlank(LineEditState& edit) {
  if (edit.cursorIndex != 1 && edit.cursorIndex > length(edit)) return;
  edit.text.insert(edit.text.begin() + (edit.cursorIndex - 1), ' ');
  if (length(edit) > edit.maxLength) edit.text.resize(edit.maxLength);
}

// Carries out one key that is neither Enter nor Escape. Returns whether it removed a character.
bool editWith(LineEditState& edit, const Key& key) {
  if (isExtended(key, scancode::kLeft)) {
    if (edit.cursorIndex > 1) --edit.cursorIndex;
    return false;
  }
  if (isCharacter(key, keycode::kBackspace)) return backspace(edit);
  if (isExtended(key, scancode::kRight)) {
    if (edit.cursorIndex <= length(edit)) {
      ++edit.cursorIndex;
    } else {
      // At the end of the text the right arrow lengthens it by a blank, so the cursor never stands
      // beyond a gap.
      typeCharacter(edit, ' ');
    }
    return false;
  }
  if (isExtended(key, scancode::kHome)) {
    edit.cursorIndex = 1;
    return false;
  }
  if (isExtended(key, scancode::kEnd)) {
    edit.cursorIndex = length(edit) + 1;
    return false;
  }
  if (isExtended(key, scancode::kDelete)) {
    if (edit.text.empty() || edit.cursorIndex > edit.maxLength) return false;
    // Delete is a step right and a backspace: "ABC" at 2 goes to 3, loses the B and ends as "AC"
    // at 2. At the end of the text backspace only undoes the step.
    ++edit.cursorIndex;
    return backspace(edit);
  }
  if (isExtended(key, scancode::kInsert)) {
    insertBlank(edit);
    return false;
  }
  if (isCharacterKey(key)) typeCharacter(edit, key[0]);
  return false;
}

}  // namespace

LineEditState startLineEdit(std::string_view initialText, int maxLength) {
  LineEditState edit;
  edit.text = initialText;
  edit.maxLength = maxLength;
  // Starts behind the text; in a full field that is one past the last cell, where typeCharacter
  // accepts nothing.
  edit.cursorIndex = std::min(length(edit) + 1, maxLength + 1);
  edit.replace =
      length(edit) == maxLength ? LineEditState::Replace::Undecided : LineEditState::Replace::Done;
  return edit;
}

LineEditOutcome stepLineEdit(LineEditState& edit, const Key& key) {
  // Only the first key gets here. With a full "ABC", x empties the text and is then typed as its
  // only character; a key that is no character keeps the text for editing.
  if (edit.replace == LineEditState::Replace::Undecided) {
    if (isCharacterKey(key)) {
      edit.text.clear();
      edit.cursorIndex = 1;
    }
    edit.replace = LineEditState::Replace::BlankNextRedraw;
  }
  // Cleared ahead of the returns for Enter and Escape, so the flag speaks for the latest key
  // alone.
  edit.removedCharacter = false;
  if (isCharacter(key, keycode::kEnter)) return LineEditOutcome::Enter;
  if (isCharacter(key, keycode::kEscape)) return LineEditOutcome::Escape;
  edit.removedCharacter = editWith(edit, key);
  return LineEditOutcome::Continue;
}

}  // namespace torvak
