/*
 * Picks the real sound output, or one that plays nothing when muted.
 */
#include "console/audio/make_audio.h"

#include "console/audio/sdl_audio_out.h"

namespace torvak {

std::unique_ptr<AudioOut> makeAudioOut(bool mute, const Clock& clock) {
  if (mute) return std::make_unique<SilentAudio>();
  return std::make_unique<SdlAudioOut>(clock);
}

}  // namespace torvak
