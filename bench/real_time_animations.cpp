// Real-time length of the strike blink and the full-card flash: the real program on a RealClock
// and a front end that really sleeps until each deadline, as the terminal's does. The player's
// first throw strikes 20, the last open number of his card.
//
//   build/bench/real_time_animations [speed=1]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/main_loop.h"
#include "strike_last_number.h"

namespace torvak {
namespace {

using Wall = std::chrono::steady_clock;

struct StopRun {};

// Keys come from a hook called whenever the program waits for one; time is real.
class SleepingFrontEnd final : public FrontEnd {
 public:
  struct Wait {
    Cycles deadline;
    Wall::time_point end;
    double overshootMs;  // how late the wait ended
  };

  explicit SleepingFrontEnd(const RealClock& clock) : clock_(clock) {}

  void setIdleHandler(std::function<void()> handler) { onIdle_ = std::move(handler); }
  void type(Key key) { script_.push_back(std::move(key)); }
  const std::vector<Wait>& waits() const { return waits_; }

  void present(const TextScreen&) override {}
  void poll(KeyQueue& keys) override {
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
  void waitUntil(KeyQueue&, Cycles deadline) override {
    while (clock_.now() < deadline) std::this_thread::sleep_for(clock_.realDurationUntil(deadline));
    const auto late = -clock_.realDurationUntil(deadline);
    waits_.push_back(
        {deadline, Wall::now(), std::chrono::duration<double, std::milli>(late).count()});
  }
  bool isMonochrome() const override { return false; }

 private:
  const RealClock& clock_;
  std::function<void()> onIdle_;
  std::deque<Key> script_;
  std::vector<Wait> waits_;
};

struct Run {
  double seconds = -1;
  double ticks = 0;
  double worstOvershootMs = 0;
};

// The first run of `count` waits, each `ticks` after the one before, timed from the end of the
// wait before it to the end of its last wait.
Run findRun(const std::vector<SleepingFrontEnd::Wait>& waits, int count, int ticks) {
  for (std::size_t first = 1; first + count <= waits.size(); ++first) {
    bool matches = true;
    for (int i = 0; i < count && matches; ++i) {
      matches = waits[first + i].deadline - waits[first + i - 1].deadline == ticks * kCyclesPerTick;
    }
    if (!matches) continue;
    Run run;
    const auto& start = waits[first - 1];
    const auto& end = waits[first + count - 1];
    run.seconds = std::chrono::duration<double>(end.end - start.end).count();
    run.ticks = static_cast<double>(end.deadline - start.deadline) / kCyclesPerTick;
    for (int i = 0; i < count; ++i)
      run.worstOvershootMs = std::max(run.worstOvershootMs, waits[first + i].overshootMs);
    return run;
  }
  return {};
}

}  // namespace
}  // namespace torvak

int main(int argc, char** argv) {
  using namespace torvak;
  const double speed = argc > 1 ? std::atof(argv[1]) : 1.0;
  testing::TemporaryDirectory data;
  RealClock clock(speed);
  SleepingFrontEnd frontEnd(clock);
  SilentAudio audio;
  Console console(frontEnd, clock);
  Speaker speaker(console, audio);
  App app(console, speaker, Options{.seed = 1, .speed = speed}, data.path());

  StrikeLastNumber script(app);
  frontEnd.setIdleHandler([&] {
    if (auto key = script.keyAtWait(console.screen())) frontEnd.type(std::move(*key));
  });
  try {
    runProgram(app);
  } catch (const StopRun&) {
  }
  if (!script.rigged() || app.game.cardsCompleted[1] != 1) {
    std::printf("the throw did not complete the card\n");
    return 1;
  }

  const double tick = 1.0 / (kTicksPerSecond * speed);
  const Run blink = findRun(frontEnd.waits(), 10, 2);
  const Run flash = findRun(frontEnd.waits(), 6, 9);
  std::printf("speed %g, real clock, sleeping front end\n", speed);
  std::printf(
      "strike blink: %.4f s measured, %.0f ticks = %.4f s specified (5 x (2+2)); "
      "worst wait overshoot %.3f ms\n",
      blink.seconds, blink.ticks, 20 * tick, blink.worstOvershootMs);
  std::printf(
      "card flash:   %.4f s measured, %.0f ticks = %.4f s specified (3 x (9+9)); "
      "worst wait overshoot %.3f ms\n",
      flash.seconds, flash.ticks, 54 * tick, flash.worstOvershootMs);
  const bool ok = blink.ticks == 20 && flash.ticks == 54 &&
                  std::abs(blink.seconds - 20 * tick) < 0.01 &&
                  std::abs(flash.seconds - 54 * tick) < 0.01;
  return ok ? 0 : 1;
}
