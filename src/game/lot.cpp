/*
 * Picks one of the current player's open numbers by flickering over random ones until Enter is
 * pressed. The card state is only read; scoreThrow takes the returned number in place of the dice
 * total and does the striking.
 */
#include "game/lot.h"

#include <cmath>
#include <vector>

#include "frame/beep.h"
#include "frame/colours.h"
#include "frame/message_boxes.h"
#include "frame/screen_text.h"
#include "frame/sound.h"
#include "frame/translated_text.h"
#include "game/score_card.h"
#include "game/side_panel.h"

namespace torvak {
namespace {

constexpr Message kDrawKey = screenText(18, "[Enter] = Loten");

}  // namespace

int chooseByLot(Program& program, const GameState& game) {
  Console& console = program.console;
  console.delaySeconds(0.2);
  // At least one number has to be open, because the draw below indexes this list without checking
  // for an empty one.
  std::vector<int> openNumbers;
  for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
    if (game.scoreCard[game.currentPlayer][number] == 0) openNumbers.push_back(number);
  }
  setColourStyle(program, ColourStyleName::Frame);
  for (int row = 12; row <= 14; ++row) blankPanelRow(program, row);
  printPlayerNameInPanel(program, game, 12);
  printPanelKey(program, 14, textOf(program, kDrawKey));

  int number = 0;
  for (;;) {
    setColourStyle(program, ColourStyleName::Card);
    const auto count = static_cast<double>(openNumbers.size());
    // Scales a random value from 0 up to but not including 1 to an index: with 4 open numbers, 0.6
    // gives floor(2.4) = 2, the third of them.
    number = openNumbers[static_cast<std::size_t>(std::floor(count * program.random.randomUnit()))];
    console.printAt(cardRow(number), cardColumn(number),
                    spaces(4) + rightAligned(number, 2) + spaces(5));
    console.delaySeconds(0.05);
    sound(program, 250, 0.4);
    // The open look is put back before the key is read, so whichever way the loop goes on or ends,
    // no highlight is left on the card.
    writeOpenLook(program, number);
    console.delaySeconds(0.02);
    const Key key = console.readKey();
    if (key.empty()) continue;
    // Enter takes the number shown last; with no key, or after another key, a new number is drawn.
    if (isCharacter(key, keycode::kEnter)) break;
    if (isCharacter(key, keycode::kEscape)) {
      askAbortGame(program);
    } else {
      beep(program);
    }
  }
  setColourStyle(program, ColourStyleName::Frame);
  for (int row = 11; row <= 15; ++row) blankPanelRow(program, row);
  return number;
}

}  // namespace torvak
