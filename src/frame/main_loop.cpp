/*
 * Takes the program from display set-up to the final cleared screen. runProgram prepares the
 * console, then alternates between mainMenu, which stores a digit in frame.menuChoice, and
 * runMenuChoice, which acts on it, until the end choice sets frame.quitRequested. An abandoned
 * activity unwinds to that loop as a ReturnToMainMenu exception.
 */
#include "frame/main_loop.h"

#include "frame/abandon.h"
#include "frame/message_boxes.h"
#include "frame/services.h"
#include "frame/title_screen.h"
#include "game/game.h"
#include "help/instructions.h"
#include "scores/high_scores.h"

namespace torvak {
namespace {

struct ColourStyle {
  int foreground;
  int background;
};
// Entry 0 of both tables is a filler, so that a style number from 1 to 6 is its own index.
constexpr ColourStyle kMonochromeStyles[7] = {{},      {15, 0}, {15, 0}, {0, 7},
                                              {15, 0}, {0, 7},  {15, 0}};
constexpr ColourStyle kColourStyles[7] = {{}, {15, 4}, {15, 2}, {15, 3}, {15, 1}, {15, 5}, {15, 6}};

void runMenuChoice(Program& program) {
  switch (program.frame.menuChoice) {
    case 1:
      askPlayerCount(program);
      askPlayerNames(program);
      playGame(program);
      showTitleScreen(program);
      break;
    case 2:
      showInstructions(program);
      showTitleScreen(program);
      break;
    case 3:
      loadHighScores(program);
      if (program.frame.fileError == 0) {
        showHighScores(program);
      } else {
        showDiskError(program);
      }
      break;
    default:
      // Only 9 gets here, since mainMenu stores nothing but 1, 2, 3 or 9.
      program.frame.quitRequested = 1;
      break;
  }
}

}  // namespace

void setUpDisplay(Program& program) {
  Console& console = program.console;
  // Black on black is what hides the test letter printed below.
  console.setColours(0, 0);
  console.clearScreen();
  console.emptyKeyQueue();
  // The display-kind test writes an invisible "H" in the corner; the console answers whether
  // the display it lands on is monochrome.
  console.showCursor(false);
  console.moveCursor(1, 1);
  console.print("H");
  console.newLine();
  program.frame.displayKind =
      console.isMonochrome() ? DisplayKind::Monochrome : DisplayKind::Colour;
  const ColourStyle* styles =
      program.frame.displayKind == DisplayKind::Monochrome ? kMonochromeStyles : kColourStyles;
  for (int style = 1; style <= 6; ++style) {
    program.frame.styleForeground[style] = styles[style].foreground;
    program.frame.styleBackground[style] = styles[style].background;
  }
  console.setColours(7, 0);
  console.clearScreen();
  reseedRandom(program);
}

// Clears the flag that the loop in runProgram tests, so it has to run before that loop.
void installErrorTrap(Program& program) {
  program.frame.quitRequested = 0;
}

void mainMenu(Program& program) {
  Console& console = program.console;
  setColourStyle(program, 1);
  // 71 blanks from column 5 reach column 75, so the title screen's frame and the banner above row
  // 10 stay.
  for (int row = 10; row <= 22; ++row) console.printAt(row, 5, spaces(71));
  console.printAt(14, 31, "1. Torvak spelen");
  console.printAt(15, 31, "2. Instrukties");
  console.printAt(16, 31, "3. Hoogste scores");
  console.printAt(17, 31, "9. Einde programma");
  console.printAt(20, 30, "Kies een mogelijkheid");
  console.emptyKeyQueue();
  for (;;) {
    const Key key = console.waitForKey();
    if (key.size() == 1 && (key[0] == '1' || key[0] == '2' || key[0] == '3' || key[0] == '9')) {
      program.frame.menuChoice = key[0] - '0';
      return;
    }
    beep(program);
  }
}

void runProgram(Program& program) {
  setUpDisplay(program);
  installErrorTrap(program);
  showTitleScreen(program);
  while (program.frame.quitRequested == 0) {
    // The try block sits inside the loop, so an abandoned activity skips the rest of its menu
    // choice without ending the program.
    try {
      mainMenu(program);
      runMenuChoice(program);
    } catch (const ReturnToMainMenu&) {
      // The activity was abandoned; the menu is drawn over whatever it left.
    }
  }
  program.console.setColours(7, 0);
  program.console.clearScreen();
  program.console.present();
}

}  // namespace torvak
