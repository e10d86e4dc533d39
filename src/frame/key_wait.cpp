/*
 * Waits for a key the caller accepts, beeping at refused ones and treating Escape by the caller's
 * choice.
 */
#include "frame/key_wait.h"

#include "frame/abandon.h"
#include "frame/beep.h"
#include "frame/message_boxes.h"

namespace torvak {

std::optional<int> digitKey(const Key& key, int lowest, int highest) {
  if (key.size() != 1) return std::nullopt;
  const int digit = key[0] - '0';
  if (digit < lowest || digit > highest) return std::nullopt;
  return digit;
}

Key nextAcceptedKey(Program& program, const KeyFilter& accepted, OnEscape onEscape) {
  for (;;) {
    Key key = program.console.waitForKey();
    if (isCharacter(key, keycode::kEscape)) {
      switch (onEscape) {
        case OnEscape::Accept:
          return key;
        case OnEscape::AskAbortGame:
          askAbortGame(program);
          // This continues the key loop, not the switch, so no beep follows the question.
          continue;
        case OnEscape::ReturnToMainMenu:
          returnToMainMenu();
        case OnEscape::Refuse:
          break;
      }
    }
    // Escape gets here only under Refuse, and the filter is not asked about it.
    if (!isCharacter(key, keycode::kEscape) && accepted(key)) return key;
    beep(program);
  }
}

Key waitForAcceptedKey(Program& program, const KeyFilter& accepted, OnEscape onEscape) {
  // Keys typed ahead are dropped here; nextAcceptedKey alone leaves them queued.
  program.console.emptyKeyQueue();
  return nextAcceptedKey(program, accepted, onEscape);
}

}  // namespace torvak
