#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "scores/high_score_table.h"

namespace torvak {

// Orders entries 1..6 by score, highest first, with the exchange sort whose steps decide where
// equal scores end up: entries with equal scores are never swapped with each other.
void sortHighScores(HighScoreTable& table);

// Puts the score in place of entry 6 and reorders when it beats entry 6; an equal score stays out.
void enterHighScore(HighScoreTable& table, const std::string& name, std::int32_t score);

// Enters every player's score of a finished game in the order given.
void enterGameResults(HighScoreTable& table, std::span<const PlayerScore> results);

}  // namespace torvak
