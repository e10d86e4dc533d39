#pragma once

#include <cstdint>

namespace torvak {

// A seeded uniform generator that gives the same values for the same seed on every platform
// (splitmix64 seeding, xoshiro256** steps), so a fixed seed replays a whole game.
class Random {
 public:
  Random() { randomize(0.0); }
  void randomize(double seed);
  void seedInteger(std::uint64_t seed);
  // Next value in [0, 1).
  double randomUnit();

 private:
  std::uint64_t state_[4]{};
};

}  // namespace torvak
