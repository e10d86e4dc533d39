#pragma once

#include "frame/program.h"

namespace torvak {

enum class ResumeAnswer { Resume, NewGame, Back };

// "Opgeslagen spel hervatten? (J/N)" in a box like the abort question's: yes (J) resumes, no (N)
// starts a new game, Esc goes back to the menu; every other key beeps. On no and Esc the screen is
// put back.
ResumeAnswer askResumeGame(Program& program);

}  // namespace torvak
