/*
 * Takes at most one key per call, so animations call it repeatedly to notice Escape.
 */
#include "game/key_poll.h"

#include "frame/message_boxes.h"

namespace torvak {

void pollForEscape(Program& program) {
  if (isCharacter(program.console.readKey(), keycode::kEscape)) askAbortGame(program);
}

}  // namespace torvak
