/*
 * Checks enterGameResults case by case and sortHighScores on its own. The table counts its entries
 * from 1 and the vectors here count from 0, so the loops shift by one. Each case fills a fresh
 * table, enters the players in order and compares every entry with its name, because the order
 * among equal scores is part of the result.
 */
#include "scores/high_score_ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace torvak {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

// `kept` needs kHighScoreEntries pairs, because the test indexes it unchecked. `expected` must
// list the empty slots too, since vectors of different lengths are unequal.
struct RankingCase {
  const char* what;
  Entries kept;     // entries 1..6 before the game
  Entries players;  // the game's players in order
  Entries expected;
};

// In the third case P3's 70 enters on top, and P1, the first of the 50s, drops below P2; P4's 50
// then goes under both. In the last case 55 replaces F's 50, 54 fails against that 55, and 56
// replaces it in turn.
const RankingCase kRankingCases[] = {
    {"a new score equal to kept ones ends below them",
     {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}},
     {{"X", 80}},
     {{"A", 100}, {"B", 90}, {"C", 80}, {"X", 80}, {"D", 70}, {"E", 60}}},
    {"entering above a run of equal scores moves its first entry to the bottom of the run",
     {{"A", 100}, {"B", 90}, {"C", 70}, {"D", 70}, {"E", 60}, {"F", 50}},
     {{"X", 80}},
     {{"A", 100}, {"B", 90}, {"X", 80}, {"D", 70}, {"C", 70}, {"E", 60}}},
    {"four players 50, 50, 70, 50 on an empty table",
     {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}},
     {{"P1", 50}, {"P2", 50}, {"P3", 70}, {"P4", 50}},
     {{"P3", 70}, {"P2", 50}, {"P1", 50}, {"P4", 50}, {"", 0}, {"", 0}}},
    {"a score equal to the sixth does not enter",
     {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}},
     {{"X", 50}},
     {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}}},
    {"a score one above the sixth replaces it",
     {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}},
     {{"X", 51}},
     {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"X", 51}}},
    {"a game where every player scored 0 enters nothing into an empty table",
     {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}},
     {{"P1", 0}, {"P2", 0}},
     {{"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}},
    {"a player's score is compared with the table his fellow players already changed",
     {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}},
     {{"P1", 55}, {"P2", 54}, {"P3", 56}},
     {{"A", 100}, {"B", 90}, {"C", 80}, {"D", 70}, {"E", 60}, {"P3", 56}}},
};

TEST(HighScoreRanking, EntersGameResultsInPlaceAndOrder) {
  for (const RankingCase& c : kRankingCases) {
    HighScoreTable table;
    for (int k = 1; k <= kHighScoreEntries; ++k) {
      table.names[k] = c.kept[k - 1].first;
      table.values[k] = c.kept[k - 1].second;
    }
    std::vector<PlayerScore> results;
    for (const auto& [name, score] : c.players) results.push_back({name, score});
    enterGameResults(table, results);
    Entries got;
    for (int k = 1; k <= kHighScoreEntries; ++k) got.emplace_back(table.names[k], table.values[k]);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(HighScoreRanking, SortOrdersAnUnorderedTableHighestFirst) {
  HighScoreTable table;
  // values[0] is padding that lets k index the array directly. The lowest value is written as a
  // subtraction because 2147483648 does not fit in an int.
  const int values[] = {0, 3, 9, -4, 9, 2147483647, -2147483647 - 1};
  for (int k = 1; k <= kHighScoreEntries; ++k) {
    table.values[k] = values[k];
    table.names[k] = std::to_string(k);
  }
  sortHighScores(table);
  // The 9 from slot 4 ends above the 9 from slot 2, so a stable sort would fail here.
  EXPECT_EQ(table.values,
            (std::array<std::int32_t, 7>{0, 2147483647, 9, 9, 3, -4, -2147483647 - 1}));
  // Names travel with their scores; the exact exchanges decide the order of the two 9s.
  EXPECT_EQ(table.names, (std::array<std::string, 7>{"", "5", "4", "2", "1", "3", "6"}));
}

}  // namespace
}  // namespace torvak
