/*
 * Throws the dice and draws them along the bottom of the screen. throwDice empties the boxes of
 * the dice not held, waits for Enter on the first throw, draws random values into game.diceValues
 * and then prints their pips. game.diceHeld decides which dice each of these steps leaves alone.
 * Both arrays are indexed by die number, from 1 to kDice.
 */
#include "game/dice.h"

#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "console/cp437.h"
#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/sound.h"
#include "frame/translated_text.h"
#include "game/key_poll.h"
#include "game/side_panel.h"

namespace torvak {
namespace {

constexpr char kPip = static_cast<char>(254);

constexpr Message kThrowKey = screenText(18, "[Enter] = Gooien");

struct Pip {
  int row;     // 0 top, 1 middle, 2 bottom
  int column;  // 0 left, 1 centre, 2 right
};

// The pips of each face in the order they are drawn.
struct Face {
  // Only the first `count` entries of `pips` are meant; the rest are zero-filled and would read as
  // top-left pips.
  int count;
  std::array<Pip, 6> pips;
};
// Entry 0 is empty so that a die's value is its own index.
constexpr std::array<Face, 7> kFaces = {{
    {0, {}},
    {1, {{{1, 1}}}},
    {2, {{{0, 0}, {2, 2}}}},
    {3, {{{1, 1}, {0, 0}, {2, 2}}}},
    {4, {{{0, 0}, {0, 2}, {2, 0}, {2, 2}}}},
    {5, {{{1, 1}, {0, 0}, {0, 2}, {2, 0}, {2, 2}}}},
    {6, {{{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}}}},
}};

void drawEmptyBox(Program& program, int die) {
  Console& console = program.console;
  const int column = dieColumn(die);
  console.printAt(20, column, cp437("┌─────────┐"));
  for (int row = 21; row <= 23; ++row) console.printAt(row, column, cp437("│         │"));
  console.printAt(24, column, cp437("└─────────┘"));
}

// Only adds pips, so the box must be empty beforehand or the old face shows through.
void drawPips(Program& program, int die, int value) {
  assert(value >= 1 && value <= 6);
  const Face& face = kFaces[value];
  for (int i = 0; i < face.count; ++i) {
    const Pip& pip = face.pips[i];
    // Pips sit 2, 5 or 8 columns from the box's left edge: for die 2, whose box starts at column
    // 20, that is 22, 25 or 28.
    program.console.printAt(21 + pip.row, dieColumn(die) + 2 + 3 * pip.column,
                            std::string(1, kPip));
  }
}

void announceTurn(Program& program, const GameState& game) {
  showThrowPrompt(program, game);
  waitForAcceptedKey(
      program, [](const Key& key) { return isCharacter(key, keycode::kEnter); },
      OnEscape::AskAbortGame);
}

}  // namespace

int dieColumn(int die) {
  // Boxes are 11 wide and start 15 apart: die 1 covers columns 5 to 15 and die 5 covers 65 to 75.
  return 15 * (die - 1) + 5;
}

void drawDie(Program& program, int die, int value) {
  setColourStyle(program, ColourStyleName::Dice);
  drawEmptyBox(program, die);
  drawPips(program, die, value);
}

void showThrowPrompt(Program& program, const GameState& game) {
  setColourStyle(program, ColourStyleName::Frame);
  blankPanelRow(program, 12);
  printPlayerNameInPanel(program, game, 12);
  blankPanelRow(program, 13);
  printPanelKey(program, 14, textOf(program, kThrowKey));
}

void writeThrowMark(Program& program, int throwNumber) {
  program.console.setColours(15, 0);
  // Throw 1 prints at column 9, which puts the star on column 10, the middle of die 1's box.
  program.console.printAt(25, 15 * throwNumber - 6, " * ");
}

void throwDice(Program& program, GameState& game, int throwNumber) {
  Console& console = program.console;
  setColourStyle(program, ColourStyleName::Dice);
  // The boxes are emptied before the wait for Enter, so the old faces are gone while the player is
  // asked to throw.
  for (int die = 1; die <= kDice; ++die) {
    if (!game.diceHeld[die]) drawEmptyBox(program, die);
  }
  if (throwNumber == 1) announceTurn(program, game);

  writeThrowMark(program, throwNumber);
  for (int die = 1; die <= kDice; ++die) {
    if (!game.diceHeld[die]) {
      // Maps a unit value below 1 to a face: 0.5 gives 1 + floor(3.0) = 4 and 0.99 gives 1 +
      // floor(5.94) = 6. A value of 1 would give 7, which drawPips asserts against.
      game.diceValues[die] = 1 + static_cast<int>(std::floor(6 * program.random.randomUnit()));
    }
  }
  for (int i = 0; i < 5; ++i) {
    sound(program, 99, 0.1);
    sound(program, 30000, 1);
  }
  // writeThrowMark left white on black set, so the dice colours have to be chosen again.
  setColourStyle(program, ColourStyleName::Dice);
  for (int die = 1; die <= kDice; ++die) {
    if (game.diceHeld[die]) continue;
    console.delaySeconds(0.03);
    drawPips(program, die, game.diceValues[die]);
  }
  console.setColours(7, 0);
  pollForEscape(program);
}

}  // namespace torvak
