#pragma once

#include <string>
#include <string_view>

#include "console/keys.h"

// The line editor's keys as a pure step: a key in, the edit and what the editor does next out.
namespace torvak {

enum class LineEditOutcome { Continue, Enter, Escape };

struct LineEditState {
  std::string text;     // CP437, at most maxLength characters while the field holds it
  int cursorIndex = 1;  // 1-based, up to the text's length + 1
  int maxLength = 0;
  // A field that starts full is replaced by the first character typed; the redraw after that key
  // blanks the whole field once.
  enum class Replace { Undecided, BlankNextRedraw, Done } replace = Replace::Done;
  bool removedCharacter = false;  // the last key removed one: the cell after the text is blanked
};

LineEditState startLineEdit(std::string_view initialText, int maxLength);

LineEditOutcome stepLineEdit(LineEditState& state, const Key& key);

}  // namespace torvak
