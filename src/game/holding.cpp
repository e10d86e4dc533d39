#include "game/holding.h"

#include "frame/message_boxes.h"
#include "frame/services.h"
#include "frame/title_screen.h"
#include "game/dice.h"
#include "game/side_panel.h"

namespace torvak {
namespace {

void blankPanel(Program& program) {
  setColourStyle(program, 1);
  for (int row = 11; row <= 15; ++row) blankPanelRow(program, row);
}

void drawHoldLabel(Program& program, int die) {
  Console& console = program.console;
  if (program.game.diceHeld[die] == 0) {
    console.setColours(15, 0);
    console.printAt(18, dieColumn(die), spaces(11));
    return;
  }
  if (program.frame.displayKind == DisplayKind::Monochrome) {
    console.setColours(0, 7);
  } else {
    setColourStyle(program, 6);
  }
  console.printAt(18, dieColumn(die), "    Vast   ");
}

}  // namespace

void holdDice(Program& program) {
  Console& console = program.console;
  blankPanel(program);
  printPlayerNameInPanel(program, 11);
  console.printAt(13, 54, "   [1]-[5] = Vast");
  console.printAt(14, 54, spaces(17));
  console.printAt(15, 54, "   [Enter] = Gooien");
  console.emptyKeyQueue();
  for (;;) {
    const Key key = console.waitForKey();
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '5') {
      const int die = key[0] - '0';
      program.game.diceHeld[die] = 1 - program.game.diceHeld[die];
      drawHoldLabel(program, die);
    } else if (isCharacter(key, keycode::kEscape)) {
      askAbortGame(program);
    } else if (isCharacter(key, keycode::kEnter)) {
      break;
    } else {
      beep(program);
    }
  }
  blankPanel(program);
}

}  // namespace torvak
