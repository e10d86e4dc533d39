#include "console/audio/make_audio.h"

namespace torvak {

std::unique_ptr<AudioOut> makeAudioOut(bool, double) {
  return std::make_unique<SilentAudio>();
}

}  // namespace torvak
