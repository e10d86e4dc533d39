#include "frame/seeding.h"

namespace torvak {

void reseedRandom(Program& program) {
  if (program.fixedSeed) {
    // Distinct, reproducible seeds for start-up and every turn of a seeded run.
    constexpr std::uint64_t kGoldenRatio64 = 0x9E3779B97F4A7C15ULL;
    program.random.seedInteger(*program.fixedSeed * kGoldenRatio64 + program.reseedCount++);
  } else {
    program.random.randomize(secondsSinceMidnight(program.console.clock()));
  }
}

}  // namespace torvak
