/*
 * Draws the program's pop-up boxes and handles the keys that answer them. Both boxes follow one
 * pattern: save the screen, draw over it, wait for a key and restore. The exception is a yes to
 * the abort question, which draws the title screen and leaves by returnToMainMenu. The saved cells
 * sit in the single frame.screenBuffer, so a second save before the restore would overwrite the
 * first.
 */
#include "frame/message_boxes.h"

#include <array>
#include <cctype>

#include "console/cp437.h"
#include "frame/abandon.h"
#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/moment_scope.h"
#include "frame/screen_save.h"
#include "frame/screen_text.h"
#include "frame/title_screen.h"
#include "frame/translated_text.h"
#include "lang/translation.h"

namespace torvak {
namespace {

// TRANSLATORS: the answer "yes" to a question; the question names it, as in "(J/N)".
constexpr Message kYesKey = screenKey("yes/no question", "J");
// TRANSLATORS: the answer "no" to a question; the question names it, as in "(J/N)".
constexpr Message kNoKey = screenKey("yes/no question", "N");

// Centred in the abort box at (11, 27), 24 columns inside it.
constexpr Message kAbortQuestion = screenText(22, "Spel afbreken? (J/N)");

// Centred in the disk-error box at (12, 26), 27 columns inside it.
constexpr Message kFileNotFound = screenText(25, "Bestand niet gevonden");
// TRANSLATORS: the disk is write-protected.
constexpr Message kWriteProtected = screenText(25, "Disk schrijfbeveiligd");
constexpr Message kDiskFault = screenText(25, "Disk fout");
constexpr Message kPressAKey = screenText(25, "(Druk op een toets)");

// Any code other than the two named ones gets the general fault text, so the box is never without
// a message.
const Message& diskErrorText(int fileError) {
  switch (fileError) {
    case error::kFileNotFound:
      return kFileNotFound;
    case error::kPermissionDenied:
      return kWriteProtected;
    default:
      return kDiskFault;
  }
}

}  // namespace

// Takes lines.size() + 2 rows: the abort box starts at row 11 with three lines, so its bottom edge
// lands on row 15. `row` is advanced after each print and ends on the row of that edge.
void drawMessageBox(Program& program, int row, int column, int inside,
                    std::span<const std::string> lines) {
  setColourStyle(program, ColourStyleName::MessageBox);
  const std::string edge = cp437("║");
  program.console.printAt(row++, column, boxRow(BoxLines::Double, BoxRow::Top, inside));
  for (const std::string& line : lines) {
    program.console.printAt(row++, column, edge + centredInField(line, inside) + edge);
  }
  program.console.printAt(row, column, boxRow(BoxLines::Double, BoxRow::Bottom, inside));
}

Answer askYesOrNo(Program& program, OnEscape onEscape) {
  const char yes = keyLetter(program.language, kYesKey);
  const char no = keyLetter(program.language, kNoKey);
  // Keys are upper-cased before comparing, so the language's letters have to be capitals. A key of
  // another length becomes '\0', which matches no letter. The cast to unsigned char is needed
  // because std::toupper is undefined for negative values.
  const auto letter = [](const Key& key) {
    return key.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])))
                           : '\0';
  };
  const Key key = waitForAcceptedKey(
      program, [&](const Key& k) { return letter(k) == yes || letter(k) == no; }, onEscape);
  if (letter(key) == yes) return Answer::Yes;
  // A key that is neither letter can only be an Escape that `onEscape` let through.
  return letter(key) == no ? Answer::No : Answer::Escape;
}

void askAbortGame(Program& program) {
  const MomentScope moment(program, {TableWait::AbortQuestion, 0});
  const SavedScreenState saved = saveScreen(program);
  const std::array<std::string, 3> lines = {"", textOf(program, kAbortQuestion), ""};
  drawMessageBox(program, 11, 27, 24, lines);
  // Escape is refused here because AskAbortGame would open this same question on top of itself and
  // overwrite the saved screen.
  if (askYesOrNo(program, OnEscape::Refuse) == Answer::Yes) {
    showTitleScreen(program);
    // Leaves by exception, which skips the restore below; the destructor of `moment` still puts
    // the earlier moment back.
    returnToMainMenu();
  }
  restoreScreen(program, saved);
}

void showDiskError(Program& program) {
  const SavedScreenState saved = saveScreen(program);
  const std::array<std::string, 5> lines = {"",
                                            textOf(program, diskErrorText(program.frame.fileError)),
                                            "", textOf(program, kPressAKey), ""};
  drawMessageBox(program, 12, 26, 27, lines);
  waitForAcceptedKey(program, anyKey, OnEscape::Accept);
  restoreScreen(program, saved);
}

}  // namespace torvak
