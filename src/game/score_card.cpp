/*
 * Maps the numbers 5 to 30 to their places on the card and draws them there, open or struck. The
 * left half holds 5 to 17 and the right half 18 to 30; number / 18 is 0 or 1 accordingly and
 * switches each formula between them.
 */
#include "game/score_card.h"

#include "frame/colours.h"
#include "frame/screen_text.h"

namespace torvak {

void setNameBarColours(Program& program) {
  if (program.frame.displayKind == DisplayKind::Monochrome) {
    program.console.setColours(0, 7);
  } else {
    program.console.setColours(15, 0);
  }
}

// 17 gives 17 - 2 = 15, the last row; 18 gives 18 - 2 - 13 = 3, the top row again.
int cardRow(int number) {
  return number - 2 - 13 * (number / 18);
}

int cardColumn(int number) {
  return 11 + 18 * (number / 18);
}

int arrowColumn(int number) {
  return 23 + 3 * (number / 18);
}

std::string openLook(int number) {
  return "**  " + rightAligned(number, 2) + "  **";
}

// Ten columns wide with the digits in the fifth and sixth, just like openLook, so either look
// covers the other completely.
std::string struckLook(int number) {
  return spaces(4) + rightAligned(number, 2) + spaces(4);
}

void writeOpenLook(Program& program, int number) {
  program.console.printAt(cardRow(number), cardColumn(number), openLook(number));
}

void writeStruckLook(Program& program, int number) {
  program.console.printAt(cardRow(number), cardColumn(number), struckLook(number));
}

void showPlayerCard(Program& program, const GameState& game) {
  const std::string& name = game.playerNames[game.currentPlayer];
  const int length = static_cast<int>(name.size());
  setNameBarColours(program);
  program.console.printAt(2, 9, spaces(32));
  // Centres on column 24: "Speler 1" has 8 characters and starts at 24 - 3 = 21. The bar is
  // blanked first because a shorter name would leave parts of the one before.
  program.console.printAt(2, 24 - (length - 1) / 2, name);
  setColourStyle(program, ColourStyleName::Card);
  for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
    if (game.scoreCard[game.currentPlayer][number] == 0) {
      writeOpenLook(program, number);
    } else {
      writeStruckLook(program, number);
    }
  }
}

// Resets the screen and the state together, for the current player only; his score and count of
// completed cards stay.
void startNewCard(Program& program, GameState& game) {
  setColourStyle(program, ColourStyleName::Card);
  for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
    writeOpenLook(program, number);
    game.scoreCard[game.currentPlayer][number] = 0;
  }
}

}  // namespace torvak
