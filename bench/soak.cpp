// Soak: the whole program fed random keys (every PC key code, Esc, J and N included) on the
// headless front end, restarted whenever it ends, until the given number of keys has been typed.
// Run it from the sanitizer build to turn any memory or undefined-behaviour fault into a failure.
//
//   build-asan/bench/soak [keys=1000000] [seed=1]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "frame/main_loop.h"
#include "support/scenario.h"

namespace torvak {
namespace {

class RandomTypist {
 public:
  explicit RandomTypist(std::uint64_t seed) : engine_(seed) {}

  Key next() {
    const int pick = static_cast<int>(engine_() % 1000);
    // Mostly the keys that move a game on, so that games run to their end now and then.
    if (pick < 400) return characterKey(keycode::kEnter);
    if (pick < 600) return characterKey(static_cast<char>('1' + engine_() % 5));
    if (pick < 615) return characterKey(keycode::kEscape);
    if (pick < 640) return characterKey((engine_() & 1) ? 'N' : 'n');
    if (pick < 645) return characterKey((engine_() & 1) ? 'J' : 'j');
    if (pick < 800) return extendedKey(static_cast<std::uint8_t>(engine_() % 256));
    return characterKey(static_cast<char>(engine_() % 256));
  }
  // Most keys come when the program waits; some arrive in the middle of an animation.
  Cycles delay() {
    return (engine_() % 4 == 0) ? static_cast<Cycles>(engine_() % (20 * kCyclesPerTick)) : 0;
  }

 private:
  std::mt19937_64 engine_;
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
  const auto started = std::chrono::steady_clock::now();
  while (typed < totalKeys) {
    VirtualClock clock;
    HeadlessFrontEnd frontEnd(clock, runs % 2 == 1);
    ToneLog tones;
    Console console(frontEnd, clock);
    Speaker speaker(console, tones);
    Program program(console, speaker, Options{.seed = seed + static_cast<std::uint64_t>(runs)},
                    data.path());
    frontEnd.setIdleHandler([&] {
      if (typed >= totalKeys) return;
      for (int i = 0; i < 8 && typed < totalKeys; ++i, ++typed) {
        frontEnd.scheduleKey(typist.next(), clock.now() + typist.delay());
      }
      if (tones.tones().size() > 100000) tones.clear();
    });
    try {
      runProgram(program);
    } catch (const HeadlessStop&) {
    }
    ++runs;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("soak: %lld keys in %lld program runs, %.2f s, %.0f keys/s, 0 faults\n", typed, runs,
              seconds, typed / seconds);
  return 0;
}
