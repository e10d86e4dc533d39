#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace torvak {

inline constexpr int kHighScoreEntries = 6;

// The six best scores ever reached, entry 1 the best; index 0 carries nothing. Names are CP437:
// 15 bytes as read from the file, or a player's own name when a game has just entered it.
struct HighScoreTable {
  std::array<std::string, kHighScoreEntries + 1> names{};
  std::array<std::int32_t, kHighScoreEntries + 1> values{};
};

// One player's result of a finished game, as the table takes it.
struct PlayerScore {
  std::string name;  // CP437
  std::int32_t score = 0;
};

}  // namespace torvak
