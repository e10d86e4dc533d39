#pragma once

#include "app/options.h"
#include "frame/program.h"
#include "game/game_state.h"
#include "scores/high_score_table.h"

namespace torvak {

// Everything the program keeps for its whole run: the frame every screen stands on and the state
// the features own. One object, passed by reference; a test makes a fresh one.
struct App {
  App(Console& console, Speaker& speaker, const Options& options,
      std::filesystem::path dataDirectory)
      : program(console, speaker, options.seed, std::move(dataDirectory)) {
    program.language = options.language.value_or(kDutch);
  }

  Program program;
  GameState game;
  HighScoreTable highScores;
};

}  // namespace torvak
