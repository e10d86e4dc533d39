#include "console/audio/sdl_audio_out.h"

#include <SDL.h>
#include <signal.h>

#include <span>
#include <utility>

namespace torvak {
namespace {

constexpr std::chrono::milliseconds kSilenceCheckInterval{250};
constexpr std::chrono::milliseconds kTeardownLimit{200};

// The signals the terminal handles belong to the main thread, here and in the audio thread SDL
// starts from this one. Faults (SIGSEGV and the like) stay unblocked, so that a crash here still
// gives the terminal back.
void blockProgramSignals() {
  sigset_t caught;
  sigemptyset(&caught);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH, SIGPIPE}) {
    sigaddset(&caught, signalNumber);
  }
  pthread_sigmask(SIG_BLOCK, &caught, nullptr);
}

}  // namespace

SdlAudioOut::SdlAudioOut(const Clock& clock) : synth_(kSampleRateHz, clock.cyclesPerRealSecond()) {
  thread_ = std::thread([this] { run(); });
}

SdlAudioOut::~SdlAudioOut() {
  stop(kTeardownLimit);
}

bool SdlAudioOut::stop(std::chrono::milliseconds limit) {
  if (stopped_) return !leftBehind_;
  stopped_ = true;
  std::unique_lock lock(mutex_);
  stopping_ = true;
  wake_.notify_all();
  if (wake_.wait_for(lock, limit, [this] { return threadEnded_; })) {
    lock.unlock();
    thread_.join();
    return true;
  }
  // The thread is stuck in the sound system. It only touches this object under the mutex or
  // through SDL, and the process is about to end, so it is left to be ended with it.
  leftBehind_ = true;
  thread_.detach();
  return false;
}

void SdlAudioOut::play(const ScheduledTone& tone) {
  if (!usable_) return;
  std::lock_guard lock(mutex_);
  synth_.add(tone);
  if (device_ == 0 && !toneWaiting_) {
    toneWaiting_ = true;
    wake_.notify_all();
  }
}

bool SdlAudioOut::openDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlAudioOut::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) return false;
  SDL_PauseAudioDevice(device, 0);
  std::lock_guard lock(mutex_);
  device_ = device;
  return true;
}

// Marks the device closed under the lock that judged it idle, so that a tone played from then on
// opens it again.
void SdlAudioOut::closeDevice(std::unique_lock<std::mutex>& lock) {
  const SDL_AudioDeviceID device = std::exchange(device_, 0);
  // Not under the mutex: closing waits for the callback, which takes it.
  lock.unlock();
  if (device != 0) SDL_CloseAudioDevice(device);
  lock.lock();
}

void SdlAudioOut::run() {
  blockProgramSignals();
  const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (initialised && openDevice()) {
    usable_ = true;
    using SteadyClock = std::chrono::steady_clock;
    // While the synth is silent: since when (the epoch while it is not).
    SteadyClock::time_point silentSince{};
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      if (device_ == 0) {
        wake_.wait(lock, [this] { return stopping_ || toneWaiting_; });
        if (stopping_) break;
        toneWaiting_ = false;
        lock.unlock();
        const bool opened = openDevice();
        lock.lock();
        if (!opened) {
          usable_ = false;
          synth_.clear();
          break;
        }
        silentSince = {};
        continue;
      }
      wake_.wait_for(lock, kSilenceCheckInterval, [this] { return stopping_; });
      if (stopping_) break;
      if (!synth_.idle()) {
        silentSince = {};
      } else if (silentSince == SteadyClock::time_point{}) {
        silentSince = SteadyClock::now();
      } else if (SteadyClock::now() - silentSince >= kCloseAfterSilence) {
        closeDevice(lock);
      }
    }
  }
  usable_ = false;
  std::unique_lock lock(mutex_);
  closeDevice(lock);
  lock.unlock();
  if (initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // SDL keeps per-thread data (its error text) that only its own threads give back by themselves.
  SDL_TLSCleanup();
  lock.lock();
  threadEnded_ = true;
  wake_.notify_all();
}

void SdlAudioOut::fill(void* self, std::uint8_t* stream, int length) {
  auto* out = static_cast<SdlAudioOut*>(self);
  std::span samples(reinterpret_cast<std::int16_t*>(stream),
                    static_cast<std::size_t>(length) / sizeof(std::int16_t));
  std::lock_guard lock(out->mutex_);
  out->synth_.render(samples);
}

}  // namespace torvak
