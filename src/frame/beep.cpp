#include "frame/beep.h"

#include "frame/services.h"

namespace torvak {

void beep(Program& program) {
  sound(program, 200, 2);
}

}  // namespace torvak
