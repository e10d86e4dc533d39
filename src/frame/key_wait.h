#pragma once

#include <functional>
#include <optional>

#include "console/keys.h"
#include "frame/program.h"

namespace torvak {

// What a key wait does with Escape when the wait itself does not take it.
enum class OnEscape {
  Refuse,            // beeps like any other refused key
  Accept,            // returned like any accepted key
  AskAbortGame,      // asks "Spel afbreken?" and waits on after N
  ReturnToMainMenu,  // abandons the activity
};

using KeyFilter = std::function<bool(const Key&)>;

inline bool anyKey(const Key&) {
  return true;
}

// The digit of a one-character key from `lowest` to `highest` (0 to 9); none for any other key.
std::optional<int> digitKey(const Key& key, int lowest, int highest);

// Waits, without emptying the key queue first, until `accepted` takes a key and returns it.
// Escape does what `onEscape` says; every other key sounds the beep.
Key nextAcceptedKey(Program& program, const KeyFilter& accepted, OnEscape onEscape);

// The wait of every screen: empties the key queue, then waits as nextAcceptedKey does.
Key waitForAcceptedKey(Program& program, const KeyFilter& accepted, OnEscape onEscape);

}  // namespace torvak
