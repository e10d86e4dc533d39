/*
 * Writes the prompt rows of the side panel in the colours the caller has set.
 */
#include "game/side_panel.h"

#include "frame/screen_text.h"

namespace torvak {

void blankPanelRow(Program& program, int row) {
  program.console.printAt(row, 54, spaces(21));
}

void printPlayerNameInPanel(Program& program, const GameState& game, int row) {
  const std::string& name = game.playerNames[game.currentPlayer];
  // Writes the name alone, so the row has to be blanked beforehand; 15 characters start at column
  // 57.
  program.console.printAt(row, 64 - static_cast<int>(name.size()) / 2, name);
}

void printPanelKey(Program& program, int row, std::string_view text) {
  // Three blanks and 18 columns of text fill the same 21 columns that blankPanelRow clears.
  program.console.printAt(row, 54, spaces(3) + leftInField(text, 18));
}

}  // namespace torvak
