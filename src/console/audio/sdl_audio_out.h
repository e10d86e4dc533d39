#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "console/audio_out.h"
#include "console/square_wave.h"

namespace torvak {

// The speaker's tones through SDL2's audio device. The device is opened on a background thread,
// so start-up never waits for it; tones played before it is ready, or when there is no device,
// are not heard (their timing lives in the speaker and stays the same).
class SdlAudioOut final : public AudioOut {
 public:
  static constexpr int kSampleRateHz = 44100;
  // 512 samples are 11.6 ms: a beep starts within about two buffers of the key.
  static constexpr int kBufferSamples = 512;

  explicit SdlAudioOut(double speed);
  ~SdlAudioOut() override;
  SdlAudioOut(const SdlAudioOut&) = delete;
  SdlAudioOut& operator=(const SdlAudioOut&) = delete;

  void play(const ScheduledTone& tone) override;

 private:
  void openDevice();
  static void fill(void* self, std::uint8_t* stream, int length);

  std::mutex mutex_;
  SquareWaveSynth synth_;  // guarded by mutex_
  std::atomic<bool> ready_{false};
  std::uint32_t device_ = 0;
  bool initialised_ = false;
  std::thread opener_;
};

}  // namespace torvak
