#pragma once

#include <optional>

#include "app/app.h"
#include "console/keys.h"
#include "console/text_screen.h"
#include "scenarios/game_scenario.h"

namespace torvak {

// The keys of a game whose player's first throw strikes 20, the last open number of his card:
// menu choice 1, one player, the default name; at the first throw's wait the card is left with
// 20 open and the dice rigged to total 20. Asked at each wait for a key.
class StrikeLastNumber {
 public:
  explicit StrikeLastNumber(App& app) : app_(app) {}

  std::optional<Key> keyAtWait(const TextScreen& screen) {
    ++waitNumber_;
    if (waitNumber_ <= 2) return characterKey('1');
    if (waitNumber_ == 3) return characterKey(keycode::kEnter);
    if (waitNumber_ == 4 && rowText(screen, 14, 54, 19) == "   [Enter] = Gooien") {
      auto& card = app_.game.scoreCard[1];
      for (int n = kLowestNumber; n <= kHighestNumber; ++n) card[n] = n == 20 ? 0 : n;
      app_.program.random = testing::generatorThrowing({3, 4, 4, 4, 5});
      rigged_ = true;
      return characterKey(keycode::kEnter);
    }
    return std::nullopt;
  }
  bool rigged() const { return rigged_; }

 private:
  App& app_;
  int waitNumber_ = 0;
  bool rigged_ = false;
};

}  // namespace torvak
