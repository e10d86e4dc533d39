#pragma once

#include "app/app.h"

namespace torvak {

// The whole program: start-up, the main menu until choice 9, and the orderly end.
void runProgram(App& app);

void installErrorTrap(Program& program);
// Draws the menu panel, waits for 1, 2, 3 or 9 and sets frame.menuChoice.
void mainMenu(Program& program);

}  // namespace torvak
