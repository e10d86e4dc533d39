#pragma once

#include <memory>

#include "console/audio_out.h"

namespace torvak {

// The sound device when there is one and sound is wanted; otherwise silence with the same timing.
std::unique_ptr<AudioOut> makeAudioOut(bool mute, const Clock& clock);

}  // namespace torvak
