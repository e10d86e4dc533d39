#include "game/score_card.h"

#include "console/cp437.h"
#include "frame/services.h"

namespace torvak {
namespace {

void setNameBarColours(Program& program) {
  if (program.frame.displayKind == DisplayKind::Monochrome) {
    program.console.setColours(0, 7);
  } else {
    program.console.setColours(15, 0);
  }
}

void drawCardFrame(Program& program) {
  Console& console = program.console;
  setColourStyle(program, 2);
  console.printAt(1, 2, cp437("┌") + repeated(196, 44) + cp437("┐"));
  console.printAt(2, 2, cp437("│") + spaces(44) + cp437("│"));
  for (int row = 3; row <= 15; ++row) {
    console.printAt(row, 2,
                    cp437("│") + spaces(8) + openLook(row + 2) + spaces(8) + openLook(row + 15) +
                        spaces(8) + cp437("│"));
  }
  console.printAt(16, 2, cp437("└") + repeated(196, 44) + cp437("┘"));
  setNameBarColours(program);
  console.printAt(2, 9, spaces(32));
}

void drawLowerFrame(Program& program) {
  Console& console = program.console;
  console.setColours(15, 0);
  for (int column = 5; column <= 65; column += 15) console.printAt(18, column, spaces(11));
  console.setColours(7, 0);
  console.printAt(17, 2, cp437("╔") + repeated(205, 75) + cp437("╗"));
  for (int row = 18; row <= 24; ++row) {
    console.printAt(row, 2, cp437("║"));
    console.printAt(row, 78, cp437("║"));
  }
  console.printAt(25, 2, cp437("╚") + repeated(205, 75) + cp437("╝"));
  console.printAt(19, 3, std::string(75, '-'));
}

// A double-line box of `innerRows` empty rows, 29 columns wide, at column 50.
void drawPanelBox(Program& program, int topRow, int innerRows) {
  Console& console = program.console;
  console.printAt(topRow, 50, cp437("╔") + repeated(205, 27) + cp437("╗"));
  for (int i = 1; i <= innerRows; ++i) {
    console.printAt(topRow + i, 50, cp437("║") + spaces(27) + cp437("║"));
  }
  console.printAt(topRow + innerRows + 1, 50, cp437("╚") + repeated(205, 27) + cp437("╝"));
}

void drawScorePanel(Program& program, GameState& game) {
  setColourStyle(program, 6);
  drawPanelBox(program, 4, 4);
  for (int player = 1; player <= game.playerCount; ++player) {
    std::string entry = game.playerNames[player];
    if (entry.size() < 17) entry.resize(17, '.');
    program.console.printAt(4 + player, 54, entry);
    program.console.printAt(4 + player, 71, rightAligned(game.playerScore[player], 4));
  }
}

void drawTopBoxes(Program& program) {
  Console& console = program.console;
  setColourStyle(program, 3);
  console.printAt(1, 50, cp437("╔══════════╗"));
  console.printAt(2, 50, cp437("║ Beurt    ║"));
  console.printAt(3, 50, cp437("╚══════════╝"));
  console.printAt(1, 65, cp437("╔════════════╗"));
  console.printAt(2, 65, cp437("║   TORVAK   ║"));
  console.printAt(3, 65, cp437("╚════════════╝"));
}

}  // namespace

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

std::string struckLook(int number) {
  return spaces(4) + rightAligned(number, 2) + spaces(4);
}

void writeOpenLook(Program& program, int number) {
  program.console.printAt(cardRow(number), cardColumn(number), openLook(number));
}

void writeStruckLook(Program& program, int number) {
  program.console.printAt(cardRow(number), cardColumn(number), struckLook(number));
}

int cardSum(const GameState& game, int player) {
  int sum = 0;
  for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
    sum += game.scoreCard[player][number];
  }
  return sum;
}

void drawGameScreen(Program& program, GameState& game) {
  program.console.setColours(15, 0);
  program.console.clearScreen();
  program.console.showCursor(false);
  drawCardFrame(program);
  drawLowerFrame(program);
  setColourStyle(program, 1);
  drawPanelBox(program, 10, 5);
  drawScorePanel(program, game);
  drawTopBoxes(program);
}

void showTurnNumber(Program& program, const GameState& game) {
  setColourStyle(program, 3);
  program.console.printAt(2, 57, rightAligned(game.turnNumber, 3));
}

void showPlayerCard(Program& program, GameState& game) {
  const std::string& name = game.playerNames[game.currentPlayer];
  const int length = static_cast<int>(name.size());
  setNameBarColours(program);
  program.console.printAt(2, 9, spaces(32));
  program.console.printAt(2, 24 - (length - 1) / 2, name);
  setColourStyle(program, 2);
  for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
    if (game.scoreCard[game.currentPlayer][number] == 0) {
      writeOpenLook(program, number);
    } else {
      writeStruckLook(program, number);
    }
  }
}

void startNewCard(Program& program, GameState& game) {
  setColourStyle(program, 2);
  for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
    writeOpenLook(program, number);
    game.scoreCard[game.currentPlayer][number] = 0;
  }
}

}  // namespace torvak
