#pragma once

#include <string>
#include <string_view>

#include "frame/program.h"

namespace torvak {

// Lets the user type one line into a field of `maxLength` cells that starts at the cursor, in the
// current colours, in overwrite mode. On Enter `text` comes back padded with blanks to
// `maxLength` characters; Esc abandons the activity (returnToMainMenu) and does not return.
void editLine(Program& program, std::string& text, int maxLength, std::string_view initialText);

// Removes the blanks at the end of `text`.
void trimTrailingSpaces(std::string& text);

}  // namespace torvak
