#include "game/game.h"

// Placeholder until the game lands: menu choice 1 goes straight back to the menu.
namespace torvak {

void askPlayerCount(Program&) {}
void askPlayerNames(Program&) {}
void playGame(Program&) {}

}  // namespace torvak
