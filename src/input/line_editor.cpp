#include "input/line_editor.h"

#include <algorithm>

#include "frame/abandon.h"
#include "frame/services.h"

namespace torvak {
namespace {

struct Field {
  int row;
  int column;
  int maxLength;
};

// The text being edited and where the cursor stands in it (1-based, up to length + 1).
struct Edit {
  std::string& text;
  int cursorIndex;
  int length() const { return static_cast<int>(text.size()); }
};

bool isCharacterKey(const Key& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32;
}

void typeCharacter(Edit& edit, char c, int maxLength) {
  if (edit.cursorIndex > maxLength) return;
  if (edit.cursorIndex <= edit.length()) {
    edit.text[edit.cursorIndex - 1] = c;
  } else {
    edit.text.push_back(c);
  }
  ++edit.cursorIndex;
}

// Removes the character before the cursor; a cursor beyond the text removes nothing.
// Returns whether a character went.
bool backspace(Edit& edit) {
  if (edit.text.empty() || edit.cursorIndex <= 1) return false;
  const int removeAt = edit.cursorIndex - 1;
  --edit.cursorIndex;
  if (removeAt > edit.length()) return false;
  edit.text.erase(removeAt - 1, 1);
  return true;
}

void insertBlank(Edit& edit, int maxLength) {
  if (edit.cursorIndex != 1 && edit.cursorIndex > edit.length()) return;
  edit.text.insert(edit.text.begin() + (edit.cursorIndex - 1), ' ');
  if (edit.length() > maxLength) edit.text.resize(maxLength);
}

// Carries out one key that is not Enter. Returns whether it removed a character.
bool handleKey(Edit& edit, const Key& key, int maxLength) {
  if (isCharacter(key, keycode::kEscape)) returnToMainMenu();
  if (isExtended(key, scancode::kLeft)) {
    if (edit.cursorIndex > 1) --edit.cursorIndex;
    return false;
  }
  if (isCharacter(key, keycode::kBackspace)) return backspace(edit);
  if (isExtended(key, scancode::kRight)) {
    if (edit.cursorIndex <= edit.length()) {
      ++edit.cursorIndex;
    } else {
      typeCharacter(edit, ' ', maxLength);
    }
    return false;
  }
  if (isExtended(key, scancode::kHome)) {
    edit.cursorIndex = 1;
    return false;
  }
  if (isExtended(key, scancode::kEnd)) {
    edit.cursorIndex = edit.length() + 1;
    return false;
  }
  if (isExtended(key, scancode::kDelete)) {
    if (edit.text.empty() || edit.cursorIndex > maxLength) return false;
    ++edit.cursorIndex;
    return backspace(edit);
  }
  if (isExtended(key, scancode::kInsert)) {
    insertBlank(edit, maxLength);
    return false;
  }
  if (isCharacterKey(key)) typeCharacter(edit, key[0], maxLength);
  return false;
}

void redraw(Program& program, const Field& field, const Edit& edit, bool removed, bool blankField) {
  Console& console = program.console;
  if (removed) console.printAt(field.row, field.column + edit.length(), " ");
  if (edit.length() > field.maxLength || blankField) {
    console.printAt(field.row, field.column, spaces(field.maxLength));
  }
  console.printAt(field.row, field.column, edit.text);
  console.moveCursor(field.row, field.column + edit.cursorIndex - 1);
  console.showCursor(true);
}

}  // namespace

void editLine(Program& program, std::string& text, int maxLength, std::string_view initialText) {
  Console& console = program.console;
  const Field field{console.cursorRow(), console.cursorColumn(), maxLength};
  const bool startsFull = static_cast<int>(initialText.size()) == maxLength;
  text = initialText;
  console.emptyKeyQueue();
  Edit edit{text, std::min(static_cast<int>(text.size()) + 1, maxLength + 1)};
  // A field that starts full is replaced by the first character typed: 0 not yet decided,
  // 1 decided (the next redraw blanks the field), 2 done.
  int replaceState = 0;
  console.printAt(field.row, field.column, spaces(maxLength));

  bool removed = false;
  for (;;) {
    redraw(program, field, edit, removed, replaceState == 1);
    if (replaceState == 1) replaceState = 2;
    const Key key = console.waitForKey();
    if (startsFull && replaceState == 0) {
      if (isCharacterKey(key)) {
        text.clear();
        edit.cursorIndex = 1;
      }
      replaceState = 1;
    }
    if (isCharacter(key, keycode::kEnter)) break;
    removed = handleKey(edit, key, maxLength);
  }
  if (static_cast<int>(text.size()) < maxLength) text.resize(maxLength, ' ');
  console.showCursor(false);
  console.moveCursor(field.row, field.column);
}

void trimTrailingSpaces(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

}  // namespace torvak
