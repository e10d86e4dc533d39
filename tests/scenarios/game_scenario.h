#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "support/scenario.h"

// Steps of a game as a player takes them, for the game's scenario tests.
namespace torvak::testing {

// Menu choice 1, the player count and the names ("" takes the default name). Ends at the first
// throw's wait for Enter.
inline void startGame(Scenario& s, const std::vector<std::string>& names) {
  s.type("1");
  s.type(std::to_string(names.size()));
  for (const std::string& name : names) {
    s.type(cp437(name));
    s.press(kEnter);
  }
}

// Which wait of a turn the program stands in.
inline bool atThrowWait(const Scenario& s) {
  return s.text(14, 54, 19) == "   [Enter] = Gooien";
}
inline bool atHoldWait(const Scenario& s) {
  return s.text(15, 54, 19) == "   [Enter] = Gooien" && s.text(13, 54, 17) == "   [1]-[5] = Vast";
}
inline bool atEndOfTurn(const Scenario& s) {
  return s.text(13, 56, 17) == "Druk op een toets";
}

inline bool askingToAbort(const Scenario& s) {
  return s.text(13, 27, 26) == "║  Spel afbreken? (J/N)  ║";
}

inline int dieFace(double unit) {
  return 1 + static_cast<int>(std::floor(6 * unit));
}

// A generator whose next draws give `faces`, one per free die from left to right.
inline Random generatorThrowing(const std::vector<int>& faces) {
  static std::map<std::vector<int>, std::uint64_t> found;
  auto known = found.find(faces);
  std::uint64_t seed = known == found.end() ? 0 : known->second;
  for (;; ++seed) {
    Random candidate;
    candidate.seedInteger(seed);
    Random probe = candidate;
    bool gives = true;
    for (int face : faces) gives = gives && dieFace(probe.randomUnit()) == face;
    if (gives) {
      found[faces] = seed;
      return candidate;
    }
  }
}

// While the program waits before a throw: the free dice of that throw will show `faces`.
inline void rigNextThrow(Scenario& s, const std::vector<int>& faces) {
  s.program().random = generatorThrowing(faces);
}

// Keeps five equal dice away from the next throw of five free dice, so that no draw starts
// (a draw runs until Enter and would never let the scenario wait).
inline void avoidFiveOfAKind(Scenario& s) {
  Random probe = s.program().random;
  const int first = dieFace(probe.randomUnit());
  for (int die = 2; die <= 5; ++die) {
    if (dieFace(probe.randomUnit()) != first) return;
  }
  rigNextThrow(s, {1, 2, 3, 4, 6});
}

// From the first throw's wait to the wait at the end of the turn, holding nothing.
inline void throwFiveTimes(Scenario& s) {
  for (int i = 0; i < 5; ++i) {
    avoidFiveOfAKind(s);
    s.press(kEnter);
  }
}

}  // namespace torvak::testing
