#include "help/instructions.h"

namespace torvak {

void showInstructions(Program&) {}

}  // namespace torvak
