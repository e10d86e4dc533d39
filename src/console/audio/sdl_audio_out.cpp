#include "console/audio/sdl_audio_out.h"

#include <SDL.h>
#include <signal.h>

#include <span>

namespace torvak {

SdlAudioOut::SdlAudioOut(double speed) : synth_(kSampleRateHz, speed) {
  opener_ = std::thread([this] { openDevice(); });
}

SdlAudioOut::~SdlAudioOut() {
  opener_.join();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_Quit();
}

void SdlAudioOut::openDevice() {
  // The signals the terminal handles belong to the main thread, here and in the audio thread SDL
  // starts from this one. Faults (SIGSEGV and the like) stay unblocked, so that a crash here still
  // gives the terminal back.
  sigset_t caught;
  sigemptyset(&caught);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH, SIGPIPE}) {
    sigaddset(&caught, signalNumber);
  }
  pthread_sigmask(SIG_BLOCK, &caught, nullptr);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  initialised_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &SdlAudioOut::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return;
  SDL_PauseAudioDevice(device_, 0);
  ready_ = true;
}

void SdlAudioOut::play(const ScheduledTone& tone) {
  if (!ready_) return;
  std::lock_guard lock(mutex_);
  synth_.add(tone);
}

void SdlAudioOut::fill(void* self, std::uint8_t* stream, int length) {
  auto* out = static_cast<SdlAudioOut*>(self);
  std::span samples(reinterpret_cast<std::int16_t*>(stream),
                    static_cast<std::size_t>(length) / sizeof(std::int16_t));
  std::lock_guard lock(out->mutex_);
  out->synth_.render(samples);
}

}  // namespace torvak
