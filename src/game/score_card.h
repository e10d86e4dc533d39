#pragma once

#include <string>

#include "frame/program.h"
#include "game/game_state.h"

// The score card on the game screen: where each number 5-30 stands, its two looks, the name bar
// and the current player's card.
namespace torvak {

int cardRow(int number);
// First column of the number's 10-column cell.
int cardColumn(int number);
// Where the throw arrow points at the number.
int arrowColumn(int number);

// "**   5  **": the number is open.
std::string openLook(int number);
// The number alone between blanks: struck.
std::string struckLook(int number);
// Write a look at the number's place in the current colours.
void writeOpenLook(Program& program, int number);
void writeStruckLook(Program& program, int number);

// The name bar's colours: black on light grey on a monochrome display, else bright white on black.
void setNameBarColours(Program& program);
// The current player's name in the name bar and his card as it stands.
void showPlayerCard(Program& program, const GameState& game);
// Opens every number of the current player's card again.
void startNewCard(Program& program, GameState& game);

}  // namespace torvak
