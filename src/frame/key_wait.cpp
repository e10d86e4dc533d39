#include "frame/key_wait.h"

#include "frame/abandon.h"
#include "frame/beep.h"
#include "frame/message_boxes.h"

namespace torvak {

Key nextAcceptedKey(Program& program, const KeyFilter& accepted, OnEscape onEscape) {
  for (;;) {
    Key key = program.console.waitForKey();
    if (isCharacter(key, keycode::kEscape)) {
      switch (onEscape) {
        case OnEscape::Accept:
          return key;
        case OnEscape::AskAbortGame:
          askAbortGame(program);
          continue;
        case OnEscape::ReturnToMainMenu:
          returnToMainMenu();
        case OnEscape::Refuse:
          break;
      }
    }
    if (!isCharacter(key, keycode::kEscape) && accepted(key)) return key;
    beep(program);
  }
}

Key waitForAcceptedKey(Program& program, const KeyFilter& accepted, OnEscape onEscape) {
  program.console.emptyKeyQueue();
  return nextAcceptedKey(program, accepted, onEscape);
}

}  // namespace torvak
