/*
 * Passes one fixed pitch and length to the sound routine.
 */
#include "frame/beep.h"

#include "frame/sound.h"

namespace torvak {

void beep(Program& program) {
  sound(program, kBeepHz, kBeepTicks);
}

}  // namespace torvak
