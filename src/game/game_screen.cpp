/*
 * Paints the fixed parts of the game screen and the two values that change on it, the turn number
 * and the scores. drawGameScreen wipes the screen and puts up the frames, with every card number
 * in its open look and no turn number, so a caller follows it with showTurnNumber and
 * showPlayerCard, as redrawGame does. The positions are literal rows and columns that have to
 * agree with the card's cells in score_card.cpp and the prompt rows in side_panel.cpp.
 */
#include "game/game_screen.h"

#include <string>

#include "console/cp437.h"
#include "frame/colours.h"
#include "frame/screen_text.h"
#include "frame/translated_text.h"
#include "game/score_card.h"

namespace torvak {
namespace {

// In the turn box from column 52, the turn's number at column 57.
constexpr Message kTurn = screenText(5, "Beurt");

// Row r carries the numbers r + 2 and r + 15: row 3 has 5 and 18, row 15 has 17 and 30. With the
// border at column 2 the cells begin at columns 11 and 29, the same places cardRow and cardColumn
// give, so later writes land exactly on them.
void drawCardFrame(Program& program) {
  Console& console = program.console;
  setColourStyle(program, ColourStyleName::Card);
  console.printAt(1, 2, boxRow(BoxLines::Single, BoxRow::Top, 44));
  console.printAt(2, 2, boxRow(BoxLines::Single, BoxRow::Middle, 44));
  for (int row = 3; row <= 15; ++row) {
    console.printAt(row, 2,
                    cp437("│") + spaces(8) + openLook(row + 2) + spaces(8) + openLook(row + 15) +
                        spaces(8) + cp437("│"));
  }
  console.printAt(16, 2, boxRow(BoxLines::Single, BoxRow::Bottom, 44));
  setNameBarColours(program);
  console.printAt(2, 9, spaces(32));
}

void drawLowerFrame(Program& program) {
  Console& console = program.console;
  console.setColours(15, 0);
  // Five label fields of 11 columns, at columns 5, 20, 35, 50 and 65, blanked in the same colours
  // drawHoldLabel uses for a free die.
  for (int column = 5; column <= 65; column += 15) console.printAt(18, column, spaces(11));
  console.setColours(7, 0);
  console.printAt(17, 2, boxRow(BoxLines::Double, BoxRow::Top, 75));
  for (int row = 18; row <= 24; ++row) {
    console.printAt(row, 2, cp437("║"));
    console.printAt(row, 78, cp437("║"));
  }
  drawBottomLine(program);
  console.printAt(19, 3, std::string(75, '-'));
}

// A double-line box of `innerRows` empty rows, 29 columns wide, at column 50.
void drawPanelBox(Program& program, int topRow, int innerRows) {
  Console& console = program.console;
  console.printAt(topRow, 50, boxRow(BoxLines::Double, BoxRow::Top, 27));
  for (int i = 1; i <= innerRows; ++i) {
    console.printAt(topRow + i, 50, boxRow(BoxLines::Double, BoxRow::Middle, 27));
  }
  console.printAt(topRow + innerRows + 1, 50, boxRow(BoxLines::Double, BoxRow::Bottom, 27));
}

// Player n stands in row 4 + n, so four players fill rows 5 to 8, the inner rows of the box. A
// name is padded with dots to 17 columns (54 to 70) and its score follows at column 71; "Speler 1"
// gets nine dots. A longer name is not cut.
void drawScorePanel(Program& program, const GameState& game) {
  setColourStyle(program, ColourStyleName::ScorePanel);
  drawPanelBox(program, 4, 4);
  for (int player = 1; player <= game.playerCount; ++player) {
    std::string entry = game.playerNames[player];
    if (entry.size() < 17) entry.resize(17, '.');
    program.console.printAt(4 + player, 54, entry);
    showPlayerScore(program, player, game.playerScore[player]);
  }
}

void drawTopBoxes(Program& program) {
  Console& console = program.console;
  setColourStyle(program, ColourStyleName::Heading);
  console.printAt(1, 50, cp437("╔══════════╗"));
  console.printAt(2, 50, boxRow(BoxLines::Double, BoxRow::Middle, 10));
  console.printAt(2, 52, leftInField(textOf(program, kTurn), 5));
  console.printAt(3, 50, cp437("╚══════════╝"));
  console.printAt(1, 65, cp437("╔════════════╗"));
  console.printAt(2, 65, cp437("║   TORVAK   ║"));
  console.printAt(3, 65, cp437("╚════════════╝"));
}

}  // namespace

void drawGameScreen(Program& program, const GameState& game) {
  program.console.setColours(15, 0);
  program.console.clearScreen();
  program.console.showCursor(false);
  drawCardFrame(program);
  drawLowerFrame(program);
  // drawPanelBox prints in whatever colours are set, so the style has to be chosen before it. The
  // box spans rows 10 to 16, which leaves rows 11 to 15 for the prompts.
  setColourStyle(program, ColourStyleName::Frame);
  drawPanelBox(program, 10, 5);
  drawScorePanel(program, game);
  drawTopBoxes(program);
}

void showTurnNumber(Program& program, const GameState& game) {
  setColourStyle(program, ColourStyleName::Heading);
  program.console.printAt(2, 57, rightAligned(game.turnNumber, 3));
}

void showPlayerScore(Program& program, int player, int score) {
  setColourStyle(program, ColourStyleName::ScorePanel);
  program.console.printAt(4 + player, 71, rightAligned(score, 4));
}

void drawBottomLine(Program& program) {
  program.console.setColours(7, 0);
  program.console.printAt(25, 2, boxRow(BoxLines::Double, BoxRow::Bottom, 75));
}

}  // namespace torvak
