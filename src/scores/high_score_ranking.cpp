/*
 * Keeps the table in order by letting a new score replace entry 6 and then sorting. A game's
 * results go in one at a time, each measured against the table the one before it left.
 */
#include "scores/high_score_ranking.h"

#include <utility>

namespace torvak {

// A stable sort would not give the same order. With entries 4 to 6 at A 30, B 30 and a new C 40, C
// changes places with A, and the result is C, B, A: the equal scores have traded order.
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

void enterGameResults(HighScoreTable& table, std::span<const PlayerScore> results) {
  for (const PlayerScore& result : results) enterHighScore(table, result.name, result.score);
}

}  // namespace torvak
