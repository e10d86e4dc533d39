/*
 * Runs the step between two throws in which the player picks the dice to keep. Each digit key
 * flips one flag in game.diceHeld, and the label under that die is redrawn from the flag at once.
 * Flags already set on entry stay set until their key is pressed.
 */
#include "game/holding.h"

#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/screen_text.h"
#include "frame/translated_text.h"
#include "game/dice.h"
#include "game/side_panel.h"

namespace torvak {
namespace {

// TRANSLATORS: the keys 1 to 5 hold a die or let it go.
constexpr Message kHoldKeys = screenText(18, "[1]-[5] = Vast");
constexpr Message kThrowKey = screenText(18, "[Enter] = Gooien");
// TRANSLATORS: the label under a die that is held, centred in the 11 columns under it.
constexpr Message kHeld = screenText(9, "Vast");

void blankPanel(Program& program) {
  setColourStyle(program, ColourStyleName::Frame);
  for (int row = 11; row <= 15; ++row) blankPanelRow(program, row);
}

}  // namespace

// Draws what game.diceHeld says, so the flag has to be changed before the call. Both branches
// cover the same 11 columns, which lets one look fully replace the other.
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
  console.printAt(18, dieColumn(die), centredLeaningRight(textOf(program, kHeld), 11));
}

void holdDice(Program& program, GameState& game, const std::function<void()>& holdsChanged) {
  Console& console = program.console;
  blankPanel(program);
  printPlayerNameInPanel(program, game, 11);
  printPanelKey(program, 13, textOf(program, kHoldKeys));
  console.printAt(14, 54, spaces(17));
  printPanelKey(program, 15, textOf(program, kThrowKey));
  const auto isDieKey = [](const Key& key) { return digitKey(key, 1, kDice).has_value(); };
  const auto accepted = [&](const Key& key) {
    return isDieKey(key) || isCharacter(key, keycode::kEnter);
  };
  // Drops keys typed before the prompt stood there, so they neither flip a die nor start the
  // throw.
  program.console.emptyKeyQueue();
  // Only die keys and Enter are accepted, so the loop ends on Enter. Pressing 3 twice holds die 3
  // and lets it go again.
  for (Key key = nextAcceptedKey(program, accepted, OnEscape::AskAbortGame); isDieKey(key);
       key = nextAcceptedKey(program, accepted, OnEscape::AskAbortGame)) {
    const int die = *digitKey(key, 1, kDice);
    game.diceHeld[die] = !game.diceHeld[die];
    drawHoldLabel(program, game, die);
    // Called after both the flag and the label have changed, so the listener finds the new holds
    // in the state.
    if (holdsChanged) holdsChanged();
  }
  blankPanel(program);
}

}  // namespace torvak
