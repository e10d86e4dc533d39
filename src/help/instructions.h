#pragma once

#include "frame/program.h"

namespace torvak {

// The four pages of rules, turned with PgUp and PgDn; returns on Esc.
void showInstructions(Program& program);

}  // namespace torvak
