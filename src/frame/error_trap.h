#pragma once

#include "frame/program.h"

namespace torvak {

// Records a failed operation; 242 ends the program at once (it is thrown as std::bad_alloc).
void handleTrappedError(Program& program, int errorNumber);

}  // namespace torvak
