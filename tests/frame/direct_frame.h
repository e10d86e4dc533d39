#pragma once

#include <cstdint>
#include <filesystem>

#include "console/machine.h"
#include "frame/display_setup.h"
#include "frame/program.h"
#include "frame/title_screen.h"

namespace torvak::testing {

// How a routine run directly finds the program: set up as at start-up, with a fixed seed.
struct DirectSetup {
  bool monochrome = false;
  bool titleScreen = false;  // start on the title screen, as the menu's routines do
  std::filesystem::path dataDirectory = std::filesystem::temp_directory_path();
  Language language = kDutch;
};

inline constexpr std::uint64_t kDirectSeed = 1;

inline void setUpAsAtStartUp(Program& program, const DirectSetup& setup) {
  program.language = setup.language;
  setUpDisplay(program);
  if (setup.titleScreen) showTitleScreen(program);
}

// One routine of the frame or a feature run on the test's own thread, for what a whole-program
// scenario cannot reach (a prepared card or ranking, a field longer than the name field, a file
// that changes under the program). When the scripted keys run out the routine is stopped where it
// waits.
struct DirectFrame : Machine {
  using Setup = DirectSetup;

  DirectFrame() : DirectFrame(Setup{}) {}
  explicit DirectFrame(const Setup& setup)
      : Machine(setup.monochrome), program(console, speaker, kDirectSeed, setup.dataDirectory) {
    setUpAsAtStartUp(program, setup);
  }

  // Runs `routine(program)`; true when it stopped waiting for a key that was not given, false
  // when it returned.
  template <typename Routine>
  bool run(Routine routine) {
    return stopsWaiting([&] { routine(program); });
  }

  Program program;
};

}  // namespace torvak::testing
