/*
 * Asks in a message box whether to go on with the saved game and maps the answer to one of three
 * outcomes.
 */
#include "savegame/resume_question.h"

#include <array>
#include <string>

#include "frame/message_boxes.h"
#include "frame/translated_text.h"

namespace torvak {
namespace {

// Centred in the box at (11, 21), 36 columns inside it.
constexpr Message kResumeQuestion = screenText(34, "Opgeslagen spel hervatten? (J/N)");

}  // namespace

ResumeAnswer askResumeGame(Program& program) {
  const SavedScreenState saved = saveScreen(program);
  const std::array<std::string, 3> lines = {"", textOf(program, kResumeQuestion), ""};
  drawMessageBox(program, 11, 21, 36, lines);
  const Answer answer = askYesOrNo(program, OnEscape::Accept);
  // The box is left standing, because playResumableGame redraws the game right after this answer.
  if (answer == Answer::Yes) return ResumeAnswer::Resume;
  restoreScreen(program, saved);
  return answer == Answer::No ? ResumeAnswer::NewGame : ResumeAnswer::Back;
}

}  // namespace torvak
