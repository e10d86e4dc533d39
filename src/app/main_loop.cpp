/*
 * Runs the program from display set-up to the last cleared screen. Each round of the loop draws
 * the menu, stores the accepted digit in frame.menuChoice and then acts on it. An activity ends by
 * returning or by throwing ReturnToMainMenu, and both lead back to the loop's test of
 * quitRequested.
 */
#include "app/main_loop.h"

#include "frame/abandon.h"
#include "frame/colours.h"
#include "frame/display_setup.h"
#include "frame/key_wait.h"
#include "frame/message_boxes.h"
#include "frame/screen_text.h"
#include "frame/title_screen.h"
#include "frame/translated_text.h"
#include "help/instructions.h"
#include "savegame/resumable_game.h"
#include "scores/high_score_display.h"
#include "scores/high_scores.h"

namespace torvak {
namespace {

// The menu's entries from (14, 31) down; its question centred on row 20 between columns 6 and 74.
constexpr Message kMenuEntries[] = {
    screenText(44, "1. Torvak spelen"),
    screenText(44, "2. Instrukties"),
    screenText(44, "3. Hoogste scores"),
    screenText(44, "9. Einde programma"),
};
constexpr Message kMenuQuestion = screenText(69, "Kies een mogelijkheid");

void runMenuChoice(App& app) {
  Program& program = app.program;
  switch (program.frame.menuChoice) {
    case 1:
      playResumableGame(program, app.game, app.highScores);
      showTitleScreen(program);
      break;
    case 2:
      showInstructions(program);
      showTitleScreen(program);
      break;
    case 3:
      loadHighScores(program, app.highScores);
      // The outcome of the load is read from frame.fileError; the scores are shown only when it is
      // kNone.
      if (program.frame.fileError == error::kNone) {
        showHighScores(program, app.highScores);
      } else {
        showDiskError(program);
      }
      break;
    // The menu lets only 1, 2, 3 and 9 through, so this is choice 9.
    default:
      program.frame.quitRequested = true;
      break;
  }
}

}  // namespace

void installErrorTrap(Program& program) {
  // runProgram tests this flag before the first menu: left true, it would end the program right
  // after the title screen.
  program.frame.quitRequested = false;
}

void mainMenu(Program& program) {
  Console& console = program.console;
  setColourStyle(program, ColourStyleName::Frame);
  // The panel covers columns 5 to 75. The entries (31 to 74) and the question (6 to 74) are padded
  // to their full width inside it.
  for (int row = 10; row <= 22; ++row) console.printAt(row, 5, spaces(71));
  int row = 14;
  for (const Message& entry : kMenuEntries) {
    console.printAt(row++, 31, leftInField(textOf(program, entry), 44));
  }
  console.printAt(20, 6, centredInField(textOf(program, kMenuQuestion), 69));
  const auto choice = [](const Key& key) {
    const auto digit = digitKey(key, 1, 9);
    // digitKey is asked for 1 to 9 so that 9 gets through; 4 to 8 are dropped here.
    return digit && (*digit <= 3 || *digit == 9) ? digit : std::nullopt;
  };
  const Key key = waitForAcceptedKey(
      program, [&](const Key& k) { return choice(k).has_value(); }, OnEscape::Refuse);
  // The dereference relies on the wait returning only a key for which choice gave a value.
  program.frame.menuChoice = *choice(key);
}

void runProgram(App& app) {
  Program& program = app.program;
  setUpDisplay(program);
  installErrorTrap(program);
  showTitleScreen(program);
  while (!program.frame.quitRequested) {
    try {
      mainMenu(program);
      runMenuChoice(app);
    } catch (const ReturnToMainMenu&) {
      // The activity was abandoned; the menu is drawn over whatever it left.
    }
  }
  // Reached only through quitRequested: an exception other than ReturnToMainMenu leaves the
  // function without this clearing.
  program.console.setColours(7, 0);
  program.console.clearScreen();
  program.console.present();
}

}  // namespace torvak
