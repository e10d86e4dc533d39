#pragma once

#include <optional>

#include "console/keys.h"
#include "frame/table_moment.h"
#include "game/driver.h"
#include "game/game_state.h"

namespace torvak {

// The moment of one of the game's waits in a turn, or of the steps between them (none): the
// current player's.
TableMoment turnMoment(const GameState& game, std::optional<GameWait> wait);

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
