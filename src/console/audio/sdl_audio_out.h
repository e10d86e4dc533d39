#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "console/audio_out.h"
#include "console/clock.h"
#include "console/square_wave.h"

namespace torvak {

// The speaker's tones through SDL2's audio device. A thread of its own opens the device, so that
// neither start-up nor a beep ever waits for the sound system; it closes the device again after
// a while of silence, so that a game waiting for a key costs no CPU at all, and opens it anew for
// the next tone. Tones played while the sound system cannot be had are not heard (their timing
// lives in the speaker and stays the same).
//
// SDL itself is initialised by the program on its main thread (see app/); this class only
// starts and ends SDL's audio part.
class SdlAudioOut final : public AudioOut {
 public:
  static constexpr int kSampleRateHz = 44100;
  // 512 samples are 11.6 ms: a beep starts within about two buffers of the key.
  static constexpr int kBufferSamples = 512;
  // Silence after which the device is closed.
  static constexpr std::chrono::milliseconds kCloseAfterSilence{2000};

  explicit SdlAudioOut(const Clock& clock);
  // Stops as stop() does, with a short bound.
  ~SdlAudioOut() override;
  SdlAudioOut(const SdlAudioOut&) = delete;
  SdlAudioOut& operator=(const SdlAudioOut&) = delete;

  void play(const ScheduledTone& tone) override;

  // Closes the device and ends the device thread, waiting at most `limit` for it (a sound server
  // that never answers can hold it for half a minute). False when the thread was left behind
  // still inside SDL: then SDL must not be shut down by anyone.
  bool stop(std::chrono::milliseconds limit) override;

 private:
  void run();
  bool openDevice();
  void closeDevice(std::unique_lock<std::mutex>& lock);
  static void fill(void* self, std::uint8_t* stream, int length);

  std::mutex mutex_;
  std::condition_variable wake_;
  SquareWaveSynth synth_;            // guarded by mutex_
  bool toneWaiting_ = false;         // guarded by mutex_: a tone came while the device was closed
  bool stopping_ = false;            // guarded by mutex_
  bool threadEnded_ = false;         // guarded by mutex_
  std::atomic<bool> usable_{false};  // the sound system answered: tones are worth queueing
  std::uint32_t device_ = 0;         // guarded by mutex_; opened and closed by the device thread
  std::thread thread_;
  bool stopped_ = false;
  bool leftBehind_ = false;
};

}  // namespace torvak
