#pragma once

#include <type_traits>

#include "app/app.h"
#include "console/machine.h"
#include "frame/direct_frame.h"

namespace torvak::testing {

// DirectFrame with the state of every feature beside the frame, as the whole program has it.
struct DirectProgram : Machine {
  using Setup = DirectSetup;

  DirectProgram() : DirectProgram(Setup{}) {}
  explicit DirectProgram(const Setup& setup)
      : Machine(setup.monochrome),
        app(console, speaker, Options{.seed = kDirectSeed, .monochrome = setup.monochrome},
            setup.dataDirectory),
        program(app.program),
        game(app.game),
        highScores(app.highScores) {
    setUpAsAtStartUp(program, setup);
  }

  // Runs `routine(program)` or `routine(program, game)`; true when it stopped waiting for a key
  // that was not given, false when it returned.
  template <typename Routine>
  bool run(Routine routine) {
    return stopsWaiting([&] {
      if constexpr (std::is_invocable_v<Routine, Program&>) {
        routine(program);
      } else {
        routine(program, game);
      }
    });
  }

  App app;
  Program& program;
  GameState& game;
  HighScoreTable& highScores;
};

}  // namespace torvak::testing
