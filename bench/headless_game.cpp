// Wall time of one whole four-player game (50 turns, 1,000 throws) played on the headless front
// end: every wait is answered by an Enter from a steady stream of keys, which also stops any
// five-of-a-kind draw. Build the release preset for a meaningful figure.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "support/scenario.h"

using torvak::testing::kEnter;
using torvak::testing::Scenario;

int main(int argc, char** argv) {
  const std::uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  // Longer than the longest run of animations between two waits (roll, arrow, blink, card
  // flash: about 130 ticks), so every wait gets its own key.
  constexpr double kTicksBetweenKeys = 200;
  constexpr int kWaits = 4 * 50 * 6 + 1;  // six waits per player turn, then the result
  constexpr int kSpareKeys = 60;  // draws and the high-score update; the menu beeps the rest

  Scenario s({.seed = seed});
  s.type("1");
  s.type("4");
  for (int player = 0; player < 4; ++player) s.press(kEnter);
  for (int key = 1; key <= kWaits + kSpareKeys; ++key)
    s.pressLater(key * kTicksBetweenKeys, kEnter);
  s.pressLater((kWaits + kSpareKeys + 1) * kTicksBetweenKeys, torvak::characterKey('9'));

  const auto start = std::chrono::steady_clock::now();
  s.run();
  const auto wall = std::chrono::steady_clock::now() - start;

  int throws = 0;
  int drawTicks = 0;
  for (const auto& tone : s.tones()) {
    throws += tone.freqHz == 99;
    drawTicks += tone.freqHz == 250;
  }
  throws /= 5;  // five clicks in every rattle
  const auto& game = s.game();
  std::printf("seed %llu: %d throws, %s\n", static_cast<unsigned long long>(seed), throws,
              s.finished() ? "game finished, program ended" : "DID NOT FINISH");
  for (int player = 1; player <= 4; ++player) {
    std::printf("  player %d: score %d, cards completed %d\n", player, game.playerScore[player],
                game.cardsCompleted[player]);
  }
  std::printf("  draw flicker ticks: %d, tones logged: %zu, virtual time: %.0f s\n", drawTicks,
              s.tones().size(), static_cast<double>(s.now()) / torvak::kTimerHz);
  std::printf("wall time: %.3f s\n", std::chrono::duration<double>(wall).count());
  return s.finished() && throws == 1000 ? 0 : 1;
}
