// Finds a --seed with which a one-player game reaches the five-of-a-kind lot early, when the
// player presses Enter at every wait and never holds a die: the terminal figures use it to
// reach the lot's flicker on the real binary. Runs the real program headless with the same
// seed semantics as --seed (every reseed derives from it).
//
//   build/bench/lot_seed_search [seeds=20000] [turns=2]
//
// Prints the seed whose lot comes first (fewest Enters), then "seed N" alone on the last line.

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/app.h"
#include "app/main_loop.h"
#include "console/headless/headless_front_end.h"
#include "frame/program.h"
#include "support/scenario.h"

namespace torvak {
namespace {

struct LotStarted {};

// The lot's flicker is the only 250 Hz tone of the game.
class LotDetector final : public AudioOut {
 public:
  void play(const ScheduledTone& tone) override {
    if (tone.freqHz == 250) throw LotStarted{};
  }
};

struct LotFound {
  int turn;
  int throwNumber;
  int enters;  // Enters from the name question on
};

std::optional<LotFound> firstLot(std::uint64_t seed, int turns, const std::filesystem::path& data) {
  VirtualClock clock;
  HeadlessFrontEnd frontEnd(clock, false);
  LotDetector detector;
  Console console(frontEnd, clock);
  Speaker speaker(console, detector);
  App app(console, speaker, Options{.seed = seed}, data);
  // Menu choice 1, one player, the default name, then Enter at every wait.
  const Key opening[] = {characterKey('1'), characterKey('1')};
  int keysGiven = 0;
  int enters = 0;
  frontEnd.setIdleHandler([&] {
    if (keysGiven < 2) {
      frontEnd.scheduleKeyNow(opening[keysGiven++]);
    } else if (app.game.turnNumber <= turns) {
      frontEnd.scheduleKeyNow(characterKey(keycode::kEnter));
      ++enters;
    }
  });
  try {
    runProgram(app);
  } catch (const LotStarted&) {
    return LotFound{app.game.turnNumber, app.game.throwNumber, enters};
  } catch (const HeadlessStop&) {
  }
  return std::nullopt;
}

}  // namespace
}  // namespace torvak

int main(int argc, char** argv) {
  using namespace torvak;
  const long long seeds = argc > 1 ? std::atoll(argv[1]) : 20000;
  const int turns = argc > 2 ? std::atoi(argv[2]) : 2;
  testing::TemporaryDirectory data;

  std::optional<std::uint64_t> best;
  LotFound bestLot{};
  int found = 0;
  for (std::uint64_t seed = 0; seed < static_cast<std::uint64_t>(seeds); ++seed) {
    const auto lot = firstLot(seed, turns, data.path());
    if (!lot) continue;
    ++found;
    if (!best || lot->enters < bestLot.enters) {
      best = seed;
      bestLot = *lot;
    }
  }
  if (!best) {
    std::printf("no lot within %d turns for seeds 0 to %lld\n", turns, seeds - 1);
    return 1;
  }
  std::printf("%d of %lld seeds reach a lot within %d turns; the earliest:\n", found, seeds, turns);
  std::printf("turn %d, throw %d, after %d Enters from the name question on\n", bestLot.turn,
              bestLot.throwNumber, bestLot.enters);
  std::printf("seed %llu\n", static_cast<unsigned long long>(*best));
  return 0;
}
