#include "savegame/resume_question.h"

#include <array>
#include <cctype>
#include <string_view>

#include "console/cp437.h"
#include "frame/key_wait.h"
#include "frame/screen_save.h"
#include "frame/services.h"

namespace torvak {

ResumeAnswer askResumeGame(Program& program) {
  const SavedScreenState saved = saveScreen(program);
  constexpr std::array<std::string_view, 5> kBox = {
      "╔════════════════════════════════════╗", "║                                    ║",
      "║  Opgeslagen spel hervatten? (J/N)  ║", "║                                    ║",
      "╚════════════════════════════════════╝"};
  setColourStyle(program, 5);
  int row = 11;
  for (std::string_view line : kBox) program.console.printAt(row++, 21, cp437(line));
  const auto answer = [](const Key& key) {
    return key.size() == 1 ? std::toupper(static_cast<unsigned char>(key[0])) : 0;
  };
  const Key key = waitForAcceptedKey(
      program, [&](const Key& k) { return answer(k) == 'J' || answer(k) == 'N'; },
      OnEscape::Accept);
  if (answer(key) == 'J') return ResumeAnswer::Resume;
  restoreScreen(program, saved);
  return answer(key) == 'N' ? ResumeAnswer::NewGame : ResumeAnswer::Back;
}

}  // namespace torvak
