#include "console/audio/make_audio.h"

#ifdef TORVAK_HAVE_SDL2
#include "console/audio/sdl_audio_out.h"
#endif

namespace torvak {

std::unique_ptr<AudioOut> makeAudioOut(bool mute, double speed) {
#ifdef TORVAK_HAVE_SDL2
  if (!mute) return std::make_unique<SdlAudioOut>(speed);
#else
  (void)mute;
  (void)speed;
#endif
  return std::make_unique<SilentAudio>();
}

}  // namespace torvak
