#pragma once

#include <string_view>

namespace torvak {

// Writes all of `bytes` to `fd` in as few write() calls as it takes: through interrupted and
// partial writes, waiting while a non-blocking descriptor is full. False when the descriptor
// fails (the terminal has gone); what was left is dropped.
bool writeAll(int fd, std::string_view bytes);

}  // namespace torvak
