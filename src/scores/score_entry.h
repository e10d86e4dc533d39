#pragma once

#include <optional>
#include <vector>

#include "scores/high_score_codec.h"
#include "scores/high_score_table.h"

// A finished game's scores on their way into TORVAK.HS. Pure: no files here.
namespace torvak {

// What the file held when the scores were entered, and what it was about to hold. Kept where the
// next program finds it when this one ends half way, so that the entry is finished, once.
struct ScoresToEnter {
  std::vector<PlayerScore> results;
  HighScoreBytes before{};
  HighScoreBytes after{};
};

// What to write so that a file that now holds `now` holds the scores; nothing when it does
// already: it holds `after`, or every entry that they added is in it still or has been pushed
// out by higher scores since (a game that ended in between in another program).
std::optional<HighScoreBytes> bytesToEnter(const HighScoreBytes& now, const ScoresToEnter& entry);

// Whether a game can have left `entry`: one to four players, and `after` the table that entering
// their scores into `before` gives.
bool isEntryOfAGame(const ScoresToEnter& entry);

}  // namespace torvak
