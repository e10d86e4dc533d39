#pragma once

#include <string>

#include "lang/language.h"

namespace torvak {

// What a terminal smaller than the screen shows instead of it.
std::u32string tooSmallMessage(Language language);

}  // namespace torvak
