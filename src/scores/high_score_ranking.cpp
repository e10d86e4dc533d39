#include "scores/high_score_ranking.h"

#include <algorithm>
#include <utility>

namespace torvak {

void sortHighScores(HighScoreTable& table) {
  for (int i = 1; i <= kHighScoreEntries; ++i) {
    for (int j = i + 1; j <= kHighScoreEntries; ++j) {
      if (table.values[j] > table.values[i]) {
        std::swap(table.values[i], table.values[j]);
        std::swap(table.names[i], table.names[j]);
      }
    }
  }
}

void enterHighScore(HighScoreTable& table, const std::string& name, std::int32_t score) {
  if (score <= table.values[kHighScoreEntries]) return;
  table.values[kHighScoreEntries] = score;
  table.names[kHighScoreEntries] = name;
  sortHighScores(table);
}

void enterGameResults(HighScoreTable& table, const GameState& game) {
  const int players = std::clamp(game.playerCount, 0, kMaxPlayers);
  for (int p = 1; p <= players; ++p) {
    enterHighScore(table, game.playerNames[p], game.playerScore[p]);
  }
}

}  // namespace torvak
