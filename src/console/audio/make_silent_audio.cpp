#include "console/audio/make_audio.h"

namespace torvak {

// A build without sound, asked for on purpose: the timing stays, nothing is heard.
std::unique_ptr<AudioOut> makeAudioOut(bool, const Clock&) {
  return std::make_unique<SilentAudio>();
}

}  // namespace torvak
