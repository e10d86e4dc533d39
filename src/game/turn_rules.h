#pragma once

#include <optional>
#include <vector>

#include "game/game_state.h"
#include "scores/high_score_table.h"

// How a game moves from step to step, decided from the game state alone: the driver carries out
// the step the phase names, and these rules say what comes next.
namespace torvak {

// The waits of a game for the players, each at the start of a step.
enum class GameWait {
  FirstThrow,  // "[Enter] = Gooien" before the first throw of a turn
  Lot,         // the five-of-a-kind lot, before its flicker starts
  Hold,        // holding dice between throws
  EndOfTurn,   // "Druk op een toets"
};

// Scores, cards and completed cards cleared; the first player's turn 1 is next.
void startNewGame(GameState& game);

// The wait the game's next step begins with; none when it goes on without one.
std::optional<GameWait> waitAhead(const GameState& game);

// Moves the state past the step its phase names, once that step is carried out: a turn begins
// with every die free at throw 1, a throw is scored, holding follows every throw but the fifth,
// and after the fifth the next player (after the last one, the next turn) starts.
void moveToNextStep(GameState& game);

// The game's scores as the high-score table takes them, player 1 first.
std::vector<PlayerScore> finalScores(const GameState& game);

}  // namespace torvak
