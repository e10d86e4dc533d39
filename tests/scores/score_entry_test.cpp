/*
 * Checks how a game's scores reach a high-score file that may have changed in the meantime. An
 * entry carries the results with the file's bytes before and after entering them; bytesToEnter
 * weighs it against the present bytes and gives the bytes to write, or nothing. The helpers build
 * the expected bytes with the ranking code itself, so these tests judge whether scores get
 * entered, not how they are ranked.
 */
#include "scores/score_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scores/high_score_ranking.h"

namespace torvak::testing {
namespace {

// Fills the table from slot 1 in the order given, without sorting; slots beyond the list keep
// their defaults. The list may hold at most kHighScoreEntries pairs.
HighScoreTable tableOf(std::initializer_list<std::pair<std::string, std::int32_t>> entries) {
  HighScoreTable table;
  int k = 1;
  for (const auto& [name, value] : entries) {
    table.names[k] = name;
    table.values[k++] = value;
  }
  return table;
}

HighScoreBytes entered(const HighScoreBytes& into, const std::vector<PlayerScore>& results) {
  HighScoreTable table = decodeHighScores(into);
  enterGameResults(table, results);
  return encodeHighScores(table);
}

// Entered into `few`, both games together give 100, 40, 30, 15 and 5, so no score is pushed out.
const std::vector<PlayerScore> kOurs = {{"Ann", 15}, {"Bob", 40}};
const std::vector<PlayerScore> kTheirs = {{"Zoe", 30}};

ScoresToEnter entryInto(const HighScoreTable& table) {
  const HighScoreBytes before = encodeHighScores(table);
  return {kOurs, before, entered(before, kOurs)};
}

// What the file holds when the entry is found, and what it must hold once it has been finished.
struct Found {
  const char* what;
  HighScoreTable table;
  // Both contents are functions of the entry, because its `before` and `after` bytes exist only
  // once the loop has built it from `table`.
  std::function<HighScoreBytes(const ScoresToEnter&)> now;
  std::function<HighScoreBytes(const ScoresToEnter&)> finished;
};

TEST(ScoreEntry, AnEntryFoundIsFinishedOnceWhateverHappenedToTheFileMeanwhile) {
  const HighScoreTable few = tableOf({{"Cor", 100}, {"Dirk", 5}});
  // Ann's 15 is in `before` already, so finding that name and score in the file does not show that
  // this game was entered.
  const HighScoreTable ownEarlier = tableOf({{"Ann", 15}, {"Cor", 100}, {"Dirk", 5}});
  const auto before = [](const ScoresToEnter& e) { return e.before; };
  const auto after = [](const ScoresToEnter& e) { return e.after; };
  const auto theirsAfterOurs = [](const ScoresToEnter& e) { return entered(e.after, kTheirs); };
  // Theirs go in first, because they were in the file before ours were entered.
  const auto ourAndTheirs = [](const ScoresToEnter& e) {
    return entered(entered(e.before, kTheirs), kOurs);
  };
  const std::vector<Found> cases = {
      {"not written yet", few, before, after},
      {"written", few, after, after},
      {"written, then another game's entered", few, theirsAfterOurs, theirsAfterOurs},
      {"not written, and another game's entered", few,
       [](const auto& e) { return entered(e.before, kTheirs); }, ourAndTheirs},
      {"written, then pushed out by six higher scores", few,
       [](const ScoresToEnter& e) {
         // These five and Cor's 100 make the six scores above Bob's 40 and Ann's 15. Nothing of
         // ours is left to find, yet the file must stay as it is.
         return entered(e.after, {{"A", 90}, {"B", 91}, {"C", 92}, {"D", 93}, {"E", 94}});
       },
       [](const ScoresToEnter& e) {
         return entered(e.after, {{"A", 90}, {"B", 91}, {"C", 92}, {"D", 93}, {"E", 94}});
       }},
      {"the same name and score kept from an earlier game, not written", ownEarlier,
       [](const auto& e) { return entered(e.before, kTheirs); }, ourAndTheirs},
      {"the same name and score kept from an earlier game, written", ownEarlier, theirsAfterOurs,
       theirsAfterOurs},
  };
  for (const Found& c : cases) {
    SCOPED_TRACE(c.what);
    const ScoresToEnter entry = entryInto(c.table);
    const HighScoreBytes now = c.now(entry);
    const std::optional<HighScoreBytes> written = bytesToEnter(now, entry);
    // No value means there is nothing to write, so the present bytes are the outcome.
    EXPECT_EQ(written.value_or(now), c.finished(entry));
    // Finishing it again changes nothing.
    if (written) {
      EXPECT_FALSE(bytesToEnter(*written, entry));
    }
  }
}

TEST(ScoreEntry, OnlyAnEntryThatAGameCanLeaveIsOne) {
  const ScoresToEnter good = entryInto(tableOf({{"Cor", 100}}));
  EXPECT_TRUE(isEntryOfAGame(good));
  ScoresToEnter noPlayers = good;
  noPlayers.results.clear();
  // `after` is kept in step with the results, so only the number of players can fail the check;
  // the same goes for the five players below.
  noPlayers.after = noPlayers.before;
  EXPECT_FALSE(isEntryOfAGame(noPlayers));
  ScoresToEnter fivePlayers = good;
  fivePlayers.results.assign(5, {"X", 1});
  fivePlayers.after = entered(fivePlayers.before, fivePlayers.results);
  EXPECT_FALSE(isEntryOfAGame(fivePlayers));
  ScoresToEnter otherTable = good;
  // The results still name Ann and Bob while `after` holds Zoe's score, so the two disagree.
  otherTable.after = entered(good.before, kTheirs);
  EXPECT_FALSE(isEntryOfAGame(otherTable));
}

}  // namespace
}  // namespace torvak::testing
