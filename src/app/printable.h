#pragma once

#include <string>
#include <string_view>

namespace torvak {

// Text from the command line, the environment or a library as it may go to a terminal: every
// byte that is not printable ASCII shown as \xHH, so that nothing in it acts on the terminal.
std::string printable(std::string_view text);

}  // namespace torvak
