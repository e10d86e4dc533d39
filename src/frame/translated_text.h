#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "frame/program.h"
#include "lang/message.h"

namespace torvak {

// A marked text as the screen shows it: in the program's language, in CP437, with its
// placeholders filled by `values`, which are CP437 already (a player's name) and go in as they
// are.
std::string textOf(const Program& program, const Message& message,
                   std::initializer_list<std::string_view> values = {});

}  // namespace torvak
