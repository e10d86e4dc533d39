/*
 * Plays tones and music through the program's speaker and passes each nonzero failure number to
 * handleTrappedError instead of returning it.
 */
#include "frame/sound.h"

#include "frame/error_trap.h"

namespace torvak {

void sound(Program& program, double freqHz, double ticks) {
  if (int failure = program.speaker.sound(freqHz, ticks)) handleTrappedError(program, failure);
}

void playMusic(Program& program, std::string_view text) {
  if (int failure = program.speaker.playMusic(text)) handleTrappedError(program, failure);
}

}  // namespace torvak
