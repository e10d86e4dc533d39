#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "console/speaker.h"
#include "frame/main_loop.h"
#include "frame/program.h"
#include "frame/title_screen.h"

namespace torvak::testing {

// A program set up as at start-up, on the title screen, for calling one routine directly on the
// test's own thread. No keys are scripted, so the routine stops at its first wait for a key and
// the screen can be read as it stands there.
struct ProgramRig {
  explicit ProgramRig(const std::filesystem::path& dataDirectory)
      : program(console, speaker, Options{.seed = 1}, dataDirectory) {
    setUpDisplay(program);
    showTitleScreen(program);
  }

  // Runs `routine`; true when it stopped waiting for a key, false when it returned.
  bool runUntilKeyWait(const std::function<void(Program&)>& routine) {
    try {
      routine(program);
    } catch (const HeadlessStop&) {
      return true;
    }
    return false;
  }

  std::string text(int row, int column, int length) const {
    return rowText(console.screen(), row, column, length);
  }

  VirtualClock clock;
  HeadlessFrontEnd frontEnd{clock, false};
  ToneLog tones;
  Console console{frontEnd, clock};
  Speaker speaker{console, tones};
  Program program;
};

}  // namespace torvak::testing
