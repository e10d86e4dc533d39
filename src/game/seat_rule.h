#pragma once

#include "console/keys.h"
#include "game/driver.h"
#include "game/game_state.h"

namespace torvak {

// What the game waits for, as far as whose key it is matters.
enum class TableWait {
  PlayerName,     // the name of player `player`
  FirstThrow,     // player `player`'s turn: Enter throws
  Hold,           // player `player`'s turn: holding dice between throws
  Lot,            // player `player`'s turn: the five-of-a-kind lot
  EndOfTurn,      // player `player`'s turn: "Druk op een toets"
  AbortQuestion,  // "Spel afbreken? (J/N)", which ends the game
  Other,          // menus, the number of players, the result, scores, instructions
};

struct TableMoment {
  TableWait wait = TableWait::Other;
  int player = 0;  // 1..4 for a name or a turn
};

// The moment of one of the game's waits in a turn: the current player's.
TableMoment turnMoment(const GameState& game, GameWait wait);

// Where a key comes from: the host's own keyboard, or a joined device in seat 1..4 or watching.
struct KeyOrigin {
  bool hostKeyboard = false;
  int seat = 0;  // a device's seat; 0: it watches
};

enum class KeyVerdict { Counts, Refused };

// Whose keys count: the host's always; a device's only while the game asks for its player's name
// or it is its player's turn, and never Escape, which leads to leaving or breaking off the game.
// A refused key beeps on its own device alone.
KeyVerdict judgeKey(const TableMoment& moment, const KeyOrigin& origin, const Key& key);

}  // namespace torvak
