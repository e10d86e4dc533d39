#pragma once

#include "console/keys.h"

namespace torvak {

// The key a character typed on a keyboard gives: its CP437 byte, or the refused key for a
// control character or one CP437 lacks.
Key typedKey(char32_t codePoint);

}  // namespace torvak
