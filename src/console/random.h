#pragma once

#include <array>
#include <cstdint>

namespace torvak {

// A seeded uniform generator that gives the same values for the same seed on every platform
// (splitmix64 seeding, xoshiro256** steps), so a fixed seed replays a whole game.
class Random {
 public:
  using State = std::array<std::uint64_t, 4>;

  Random() { randomize(0.0); }
  void randomize(double seed);
  void seedInteger(std::uint64_t seed);
  // Next value in [0, 1).
  double randomUnit();

  // The whole generator, so that a saved game goes on with the same draws.
  State state() const { return state_; }
  void setState(const State& state) { state_ = state; }

 private:
  State state_{};
};

}  // namespace torvak
