// CPU of the whole program on the window while the game's own animations run: the strike blink
// (the struck number flashes 5 times, a change every 0.1 s) and the full-card flash (all numbers
// go and come back 3 times, a change every 0.5 s). The real program on a real clock, drawn in the
// window and waiting in its event loop; keys are typed into the program's queue at each wait for
// one. The player's first throw strikes 20, the last open number of his card, as in
// real_time_animations.
//
//     DISPLAY=:99 build/bench/window/window_animation_cpu
//     SDL_VIDEODRIVER=dummy build/bench/window/window_animation_cpu
#include <SDL.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>

#include "app/app.h"
#include "app/main_loop.h"
#include "console/window/window_front_end.h"
#include "strike_last_number.h"

namespace torvak {
namespace {

using Wall = std::chrono::steady_clock;

struct StopRun {};

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Mark {
  Wall::time_point wall;
  double cpu = 0;
  std::uint64_t frames = 0;
};

// The window, with keys typed at each wait for one by a hook; none left ends the run.
class ScriptedWindow final : public FrontEnd {
 public:
  explicit ScriptedWindow(WindowFrontEnd& window) : window_(window) {}

  void setIdleHandler(std::function<void()> handler) { onIdle_ = std::move(handler); }
  void type(Key key) { script_.push_back(std::move(key)); }

  void present(const TextScreen& screen) override { window_.present(screen); }
  void poll(KeyQueue& keys) override {
    window_.poll(keys);
    while (!script_.empty()) {
      keys.push(std::move(script_.front()));
      script_.pop_front();
    }
  }
  void waitForKey(KeyQueue& keys) override {
    if (script_.empty() && onIdle_) onIdle_();
    if (script_.empty()) throw StopRun{};
    poll(keys);
  }
  void waitUntil(KeyQueue& keys, Cycles deadline) override { window_.waitUntil(keys, deadline); }
  bool isMonochrome() const override { return false; }

 private:
  WindowFrontEnd& window_;
  std::function<void()> onIdle_;
  std::deque<Key> script_;
};

// Marks where the strike starts (its first 300 Hz tone) and where the flash starts (the first
// note of its music, after the strike's tones).
class AnimationMarks final : public AudioOut {
 public:
  explicit AnimationMarks(const WindowFrontEnd& window) : window_(window) {}
  void play(const ScheduledTone& tone) override {
    if (!strike && tone.freqHz == 300) {
      strike = mark();
    } else if (strike && !flash && tone.freqHz != 300 && tone.freqHz != 500 && tone.freqHz > 0) {
      flash = mark();
    }
  }
  Mark mark() const { return {Wall::now(), cpuSeconds(), window_.framesDrawn()}; }

  std::optional<Mark> strike;
  std::optional<Mark> flash;

 private:
  const WindowFrontEnd& window_;
};

void report(const char* what, const Mark& from, const Mark& to) {
  const double seconds = std::chrono::duration<double>(to.wall - from.wall).count();
  std::printf("%s: %.2f s, %.3f %% of one core, %llu frames (%.1f a second)\n", what, seconds,
              100 * (to.cpu - from.cpu) / seconds,
              static_cast<unsigned long long>(to.frames - from.frames),
              static_cast<double>(to.frames - from.frames) / seconds);
}

}  // namespace
}  // namespace torvak

int main() {
  using namespace torvak;
  testing::TemporaryDirectory data;
  RealClock clock;
  WindowFrontEnd window(clock, {});
  ScriptedWindow frontEnd(window);
  AnimationMarks marks(window);
  Console console(frontEnd, clock);
  Speaker speaker(console, marks);
  App app(console, speaker, Options{.seed = 1, .mute = true}, data.path());

  StrikeLastNumber script(app);
  frontEnd.setIdleHandler([&] {
    if (auto key = script.keyAtWait(console.screen())) frontEnd.type(std::move(*key));
  });
  try {
    runProgram(app);
  } catch (const StopRun&) {
  }
  const Mark end = marks.mark();
  if (!marks.strike || !marks.flash || app.game.cardsCompleted[1] != 1) {
    std::printf("the throw did not strike the last number\n");
    return 1;
  }
  std::printf("video driver %s\n", SDL_GetCurrentVideoDriver());
  report("strike blink (and its tones)", *marks.strike, *marks.flash);
  report("card flash", *marks.flash, end);
  return 0;
}
