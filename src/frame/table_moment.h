#pragma once

namespace torvak {

// What the program waits for, as far as whose key it is matters at a shared table.
enum class TableWait {
  PlayerName,     // the name of player `player`
  FirstThrow,     // player `player`'s turn: Enter throws
  Hold,           // player `player`'s turn: holding dice between throws
  Lot,            // player `player`'s turn: the five-of-a-kind lot
  EndOfTurn,      // player `player`'s turn: "Druk op een toets"
  Turn,           // player `player`'s turn between those waits: the dice roll, a throw is scored
  AbortQuestion,  // "Spel afbreken? (J/N)", which ends the game
  Other,          // menus, the number of players, the result, scores, instructions
};

struct TableMoment {
  TableWait wait = TableWait::Other;
  int player = 0;  // 1..4 for a name or a turn
  friend bool operator==(const TableMoment&, const TableMoment&) = default;
};

}  // namespace torvak
