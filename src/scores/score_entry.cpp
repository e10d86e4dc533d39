/*
 * Works out what to write to finish a score entry that was cut short. bytesToEnter first compares
 * the file's present bytes with the two kept tables, and looks at single entries only when neither
 * matches. isEntryOfAGame repeats the whole calculation to test a kept entry. Names are compared
 * as the 15 bytes that the file holds.
 */
#include "scores/score_entry.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "scores/high_score_ranking.h"

namespace torvak {
namespace {

using Entry = std::pair<std::string, std::int32_t>;

std::vector<Entry> entriesOf(const HighScoreTable& table) {
  std::vector<Entry> entries;
  for (int k = 1; k <= kHighScoreEntries; ++k)
    entries.emplace_back(table.names[k], table.values[k]);
  // set_difference needs sorted ranges. Sorting also drops the positions, so an entry that merely
  // moved down does not count as added.
  std::sort(entries.begin(), entries.end());
  return entries;
}

HighScoreBytes entered(const HighScoreBytes& into, const std::vector<PlayerScore>& results) {
  HighScoreTable table = decodeHighScores(into);
  enterGameResults(table, results);
  return encodeHighScores(table);
}

bool holdsEntered(const HighScoreBytes& now, const ScoresToEnter& entry) {
  std::vector<Entry> added;
  const std::vector<Entry> after = entriesOf(decodeHighScores(entry.after));
  const std::vector<Entry> before = entriesOf(decodeHighScores(entry.before));
  // When a 45 enters 60, 50, 40, 30, 20, 10, the 10 drops out and only the 45 is in `added`.
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  const HighScoreTable table = decodeHighScores(now);
  std::vector<Entry> present = entriesOf(table);
  for (const Entry& wanted : added) {
    const auto found = std::find(present.begin(), present.end(), wanted);
    if (found != present.end()) {
      // Taken out once matched, so that two equal results need two entries in the file.
      present.erase(found);
    } else if (wanted.second > table.values[kHighScoreEntries]) {
      // Missing, yet high enough to enter now, so it was not pushed out. With entry 6 at 40, a
      // missing 45 ends here, while a missing 40 counts as pushed out, since enterHighScore turns
      // equal scores away.
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<HighScoreBytes> bytesToEnter(const HighScoreBytes& now, const ScoresToEnter& entry) {
  if (now == entry.after) return std::nullopt;
  if (now == entry.before) return entry.after;
  if (holdsEntered(now, entry)) return std::nullopt;
  // The file holds neither kept table, so the results go into what it holds now; writing `after`
  // would lose entries made in between.
  return entered(now, entry.results);
}

bool isEntryOfAGame(const ScoresToEnter& entry) {
  return !entry.results.empty() && entry.results.size() <= 4 &&
         entered(entry.before, entry.results) == entry.after;
}

}  // namespace torvak
