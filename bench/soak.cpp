// Soak: the whole program fed random keys (every PC key code, Esc, J and N included) on the
// headless front end, restarted whenever it ends, until the given number of keys has been typed.
// Counts the games that reached their result screen and those abandoned on the way. Run it from
// the sanitizer build to turn any memory or undefined-behaviour fault into a failure.
//
//   build-asan/bench/soak [keys=1000000] [seed=1]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <random>

#include "app/app.h"
#include "app/main_loop.h"
#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "support/scenario.h"

namespace torvak {
namespace {

class RandomTypist {
 public:
  explicit RandomTypist(std::uint64_t seed) : engine_(seed) {}

  // A calm typist rarely presses Esc, so that his games mostly run to their end; the others
  // mostly end at the abort question.
  Key next(bool calm) {
    Key key = anyKey();
    if (calm && isCharacter(key, keycode::kEscape) && engine_() % 100 != 0) {
      key = characterKey(keycode::kEnter);
    }
    return key;
  }
  // Most keys come when the program waits; some arrive in the middle of an animation.
  Cycles delay() {
    return (engine_() % 4 == 0) ? static_cast<Cycles>(engine_() % (20 * kCyclesPerTick)) : 0;
  }

 private:
  Key anyKey() {
    const int pick = static_cast<int>(engine_() % 1000);
    // Mostly the keys that move a game on.
    if (pick < 400) return characterKey(keycode::kEnter);
    if (pick < 600) return characterKey(static_cast<char>('1' + engine_() % 5));
    if (pick < 615) return characterKey(keycode::kEscape);
    if (pick < 640) return characterKey((engine_() & 1) ? 'N' : 'n');
    if (pick < 645) return characterKey((engine_() & 1) ? 'J' : 'j');
    if (pick < 800) return extendedKey(static_cast<std::uint8_t>(engine_() % 256));
    return characterKey(static_cast<char>(engine_() % 256));
  }

  std::mt19937_64 engine_;
};

// Sits between the console and the headless front end and follows what the player sees: a game
// has begun when the game screen shows, is completed when its result screen shows and abandoned
// when the main menu comes back first. A player also types while the program is busy for longer
// than any animation but the draw, which runs until Enter and never waits for a key.
class SoakFrontEnd final : public FrontEnd {
 public:
  static constexpr int kLongestAnimationWaits = 100;

  SoakFrontEnd(HeadlessFrontEnd& inner, std::function<void()> typeMore)
      : inner_(inner), typeMore_(std::move(typeMore)) {}

  void present(const TextScreen& screen) override {
    inner_.present(screen);
    if (screen.sameImage(seen_)) return;
    seen_ = screen;
    if (rowText(screen, 2, 52, 5) == "Beurt") {
      if (!inGame_) ++started;
      inGame_ = true;
    } else if (inGame_ && rowText(screen, 12, 37, 7) == "UITSLAG") {
      ++completed;
      inGame_ = false;
    } else if (inGame_ && rowText(screen, 20, 30, 21) == "Kies een mogelijkheid") {
      ++abandoned;
      inGame_ = false;
    }
  }
  void poll(KeyQueue& keys) override { inner_.poll(keys); }
  void waitForKey(KeyQueue& keys) override {
    busyWaits_ = 0;
    inner_.waitForKey(keys);
  }
  void waitUntil(KeyQueue& keys, Cycles deadline) override {
    if (++busyWaits_ > kLongestAnimationWaits && !inner_.hasScheduledKeys()) {
      typeMore_();
      if (!inner_.hasScheduledKeys()) throw HeadlessStop{};
    }
    inner_.waitUntil(keys, deadline);
  }
  bool isMonochrome() const override { return inner_.isMonochrome(); }
  bool inGame() const { return inGame_; }

  long long started = 0;
  long long completed = 0;
  long long abandoned = 0;

 private:
  HeadlessFrontEnd& inner_;
  std::function<void()> typeMore_;
  TextScreen seen_;
  long long busyWaits_ = 0;
  bool inGame_ = false;
};

}  // namespace
}  // namespace torvak

int main(int argc, char** argv) {
  using namespace torvak;
  const long long totalKeys = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  testing::TemporaryDirectory data;
  { std::ofstream(data.path() / "TORVAK.HS"); }

  RandomTypist typist(seed);
  long long typed = 0;
  long long runs = 0;
  long long gamesStarted = 0, gamesCompleted = 0, gamesAbandoned = 0, faults = 0;
  bool lastGameUnfinished = false;
  const auto started = std::chrono::steady_clock::now();
  while (typed < totalKeys) {
    VirtualClock clock;
    HeadlessFrontEnd frontEnd(clock, runs % 2 == 1);
    ToneLog tones;
    SoakFrontEnd* soak = nullptr;
    auto typeMore = [&] {
      // Every fourth game is played by the calm typist.
      const bool calm = soak->inGame() && (gamesStarted + soak->started) % 4 == 0;
      for (int i = 0; i < 8 && typed < totalKeys; ++i, ++typed) {
        frontEnd.scheduleKey(typist.next(calm), clock.now() + typist.delay());
      }
      if (tones.tones().size() > 100000) tones.clear();
    };
    SoakFrontEnd games(frontEnd, typeMore);
    soak = &games;
    frontEnd.setIdleHandler(typeMore);
    Console console(games, clock);
    Speaker speaker(console, tones);
    App app(console, speaker, Options{.seed = seed + static_cast<std::uint64_t>(runs)},
            data.path());
    try {
      runProgram(app);
    } catch (const HeadlessStop&) {
    } catch (const std::exception& failure) {
      ++faults;
      std::printf("fault in program run %lld (key %lld): %s\n", runs, typed, failure.what());
    }
    gamesStarted += games.started;
    gamesCompleted += games.completed;
    gamesAbandoned += games.abandoned;
    lastGameUnfinished = games.inGame();
    ++runs;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soak: %lld keys in %lld program runs, %.2f s, %.0f keys/s, %lld faults\n", typed,
              runs, seconds, typed / seconds, faults);
  std::printf("games: %lld started, %lld completed (result screen reached), %lld abandoned%s\n",
              gamesStarted, gamesCompleted, gamesAbandoned,
              lastGameUnfinished ? ", 1 still under way when the keys ran out" : "");
  return faults == 0 ? 0 : 1;
}
