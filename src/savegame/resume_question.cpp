#include "savegame/resume_question.h"

#include <array>
#include <string_view>

#include "frame/message_boxes.h"

namespace torvak {

ResumeAnswer askResumeGame(Program& program) {
  const SavedScreenState saved = saveScreen(program);
  constexpr std::array<std::string_view, 5> kBox = {
      "╔════════════════════════════════════╗", "║                                    ║",
      "║  Opgeslagen spel hervatten? (J/N)  ║", "║                                    ║",
      "╚════════════════════════════════════╝"};
  drawMessageBox(program, 11, 21, kBox);
  const char answer = askYesOrNo(program, OnEscape::Accept);
  if (answer == 'J') return ResumeAnswer::Resume;
  restoreScreen(program, saved);
  return answer == 'N' ? ResumeAnswer::NewGame : ResumeAnswer::Back;
}

}  // namespace torvak
