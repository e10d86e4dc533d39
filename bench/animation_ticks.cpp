// Durations, in clock ticks, of the strike blink and the full-card flash as a scenario plays
// them: Ann's second throw strikes 20, the last open number of her card.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "scenarios/game_scenario.h"

using namespace torvak;
using namespace torvak::testing;

namespace {

Cycles firstStart(const std::vector<ScheduledTone>& tones, double freqHz) {
  auto it = std::find_if(tones.begin(), tones.end(), [&](const ScheduledTone& tone) {
    return std::abs(tone.freqHz - freqHz) < 1;
  });
  return it == tones.end() ? -1 : it->start;
}

double ticks(Cycles cycles) {
  return static_cast<double>(cycles) / kCyclesPerTick;
}

}  // namespace

int main() {
  Scenario s;
  startGame(s, {"Ann"});
  rigNextThrow(s, {1, 2, 3, 4, 6});
  s.press(kEnter);
  auto& card = s.game().scoreCard[1];
  for (int n = 5; n <= 30; ++n) card[n] = n == 20 ? 0 : n;
  rigNextThrow(s, {3, 4, 4, 4, 5});
  s.clearTones();
  s.press(kEnter);
  const Cycles done = s.now();  // the next holding step waits: nothing waited after the flash

  // The strike's tones and the tune start when they are queued: the queue is idle by then.
  const Cycles strike = firstStart(s.tones(), 300);
  const Cycles tune = firstStart(s.tones(), 264);
  const double blink = ticks(tune - strike);
  const double flash = ticks(done - tune);
  std::printf("strike blink: %.2f ticks (expected 5 x (2+2) = 20)\n", blink);
  std::printf("card flash:   %.2f ticks (expected 3 x (9+9) = 54)\n", flash);
  return blink == 20 && flash == 54 ? 0 : 1;
}
