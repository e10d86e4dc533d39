#pragma once

#include <functional>

#include "frame/program.h"
#include "game/game_state.h"
#include "game/turn_rules.h"
#include "scores/high_score_table.h"
#include "scores/high_scores.h"

namespace torvak {

// What the program around a game hears of it as it goes.
struct GameListener {
  // The game is about to wait, or waits on after a die was held or released; it can go on
  // from `game` as it stands.
  std::function<void(const GameState& game, GameWait wait)> waiting;
  // Told while the scores of the game, its result seen, go into the high-score file.
  ScoreEntryJournal scoreEntry;
};

// One whole game of 50 turns from the first throw, ending with the result and the high-score
// update.
void playGame(Program& program, GameState& game, HighScoreTable& highScores,
              const GameListener& listener = {});

// Goes on with a game whose screen is drawn, from where its state stands (turn, player, throw and
// turn phase) to its end.
void continueGame(Program& program, GameState& game, HighScoreTable& highScores,
                  const GameListener& listener = {});

}  // namespace torvak
