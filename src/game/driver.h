#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "frame/program.h"
#include "game/game_state.h"
#include "scores/high_score_table.h"
#include "scores/high_scores.h"

namespace torvak {

// The waits of a game for the players, each at the start of a step.
enum class GameWait {
  FirstThrow,  // "[Enter] = Gooien" before the first throw of a turn
  Lot,         // the five-of-a-kind lot, before its flicker starts
  Hold,        // holding dice between throws
  EndOfTurn,   // "Druk op een toets"
};

// The wait the game's next step begins with; none when it goes on without one.
std::optional<GameWait> waitAhead(const GameState& game);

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

// The game's scores as the high-score table takes them, player 1 first.
std::vector<PlayerScore> finalScores(const GameState& game);

}  // namespace torvak
