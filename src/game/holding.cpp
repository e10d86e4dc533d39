#include "game/holding.h"

#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/screen_text.h"
#include "game/dice.h"
#include "game/side_panel.h"

namespace torvak {
namespace {

void blankPanel(Program& program) {
  setColourStyle(program, ColourStyleName::Frame);
  for (int row = 11; row <= 15; ++row) blankPanelRow(program, row);
}

}  // namespace

void drawHoldLabel(Program& program, const GameState& game, int die) {
  Console& console = program.console;
  if (!game.diceHeld[die]) {
    console.setColours(15, 0);
    console.printAt(18, dieColumn(die), spaces(11));
    return;
  }
  if (program.frame.displayKind == DisplayKind::Monochrome) {
    console.setColours(0, 7);
  } else {
    setColourStyle(program, ColourStyleName::ScorePanel);
  }
  console.printAt(18, dieColumn(die), "    Vast   ");
}

void holdDice(Program& program, GameState& game, const std::function<void()>& holdsChanged) {
  Console& console = program.console;
  blankPanel(program);
  printPlayerNameInPanel(program, game, 11);
  console.printAt(13, 54, "   [1]-[5] = Vast");
  console.printAt(14, 54, spaces(17));
  console.printAt(15, 54, "   [Enter] = Gooien");
  const auto isDieKey = [](const Key& key) { return digitKey(key, 1, kDice).has_value(); };
  const auto accepted = [&](const Key& key) {
    return isDieKey(key) || isCharacter(key, keycode::kEnter);
  };
  program.console.emptyKeyQueue();
  for (Key key = nextAcceptedKey(program, accepted, OnEscape::AskAbortGame); isDieKey(key);
       key = nextAcceptedKey(program, accepted, OnEscape::AskAbortGame)) {
    const int die = *digitKey(key, 1, kDice);
    game.diceHeld[die] = !game.diceHeld[die];
    drawHoldLabel(program, game, die);
    if (holdsChanged) holdsChanged();
  }
  blankPanel(program);
}

}  // namespace torvak
