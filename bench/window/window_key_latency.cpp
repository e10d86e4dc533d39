// Time from a key event to the changed frame being presented in the window: the whole program on
// the window front end, keys pushed into SDL's queue from another thread ("2" shows the
// instructions, Esc the menu again), each timed until the next frame is drawn.
//
//     SDL_VIDEODRIVER=dummy build/bench/window/window_key_latency [ROUNDS] [full-screen] [whole]
//     DISPLAY=:99 build/bench/window/window_key_latency [ROUNDS] [full-screen] [whole]
//
// "full-screen" first presses F11 (the window fills the screen where a window manager does it);
// "whole" draws whole steps as --scale whole does.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/main_loop.h"
#include "console/audio_out.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/speaker.h"
#include "console/window/window_front_end.h"

namespace {

using namespace std::chrono;
using namespace torvak;

void pushKey(SDL_Scancode scancode, SDL_Keycode keycode) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = keycode;
  SDL_PushEvent(&event);
}

// Waits until no frame has been drawn for a while: the screen has settled.
void waitForQuiet(const WindowFrontEnd& window) {
  auto frames = window.framesDrawn();
  for (;;) {
    std::this_thread::sleep_for(milliseconds(150));
    const auto now = window.framesDrawn();
    if (now == frames && now > 0) return;
    frames = now;
  }
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 100;
  bool fullScreen = false;
  PictureScale scale = PictureScale::Fill;
  for (int i = 2; i < argc; ++i) {
    if (std::string_view(argv[i]) == "full-screen") fullScreen = true;
    if (std::string_view(argv[i]) == "whole") scale = PictureScale::Whole;
  }
  const auto folder = std::filesystem::temp_directory_path() / "torvak-latency";
  std::filesystem::create_directories(folder);
  RealClock clock;
  WindowFrontEnd window(clock, {}, scale);
  SilentAudio audio;
  Console console(window, clock);
  Speaker speaker(console, audio);
  Options options;
  options.mute = true;
  App app(console, speaker, options, folder);

  std::vector<double> latenciesMs;
  std::thread driver([&] {
    waitForQuiet(window);
    if (fullScreen) {
      pushKey(SDL_SCANCODE_F11, SDLK_F11);
      waitForQuiet(window);
    }
    for (int i = 0; i < rounds * 2; ++i) {
      const auto before = window.framesDrawn();
      const auto start = steady_clock::now();
      if (i % 2 == 0) {
        pushKey(SDL_SCANCODE_2, SDLK_2);
      } else {
        pushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
      }
      while (window.framesDrawn() == before) std::this_thread::sleep_for(microseconds(20));
      latenciesMs.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
      waitForQuiet(window);
    }
    pushKey(SDL_SCANCODE_9, SDLK_9);
  });
  runProgram(app);
  driver.join();
  std::printf("video driver %s, window %d x %d, %zu key presses\n", SDL_GetCurrentVideoDriver(),
              window.drawnSize().first, window.drawnSize().second, latenciesMs.size());
  std::printf("key event to presented frame: median %.2f ms, p90 %.2f ms, max %.2f ms\n",
              percentile(latenciesMs, 0.5), percentile(latenciesMs, 0.9),
              percentile(latenciesMs, 1.0));
  std::filesystem::remove_all(folder);
  return 0;
}
