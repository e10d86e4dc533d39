#include "frame/beep.h"

#include "frame/sound.h"

namespace torvak {

void beep(Program& program) {
  sound(program, 200, 2);
}

}  // namespace torvak
