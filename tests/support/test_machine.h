#pragma once

#include <initializer_list>

#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "frame/program.h"

namespace torvak::testing {

// A program that runs on the test's own thread: keys are scripted before a routine is called, and a
// routine that waits for a key beyond the script ends with HeadlessStop. For unit-testing single
// routines of the frame; whole-program behaviour belongs in a Scenario.
struct TestMachine {
  explicit TestMachine(bool monochrome = false)
      : frontEnd(clock, monochrome),
        console(frontEnd, clock),
        speaker(console, tones),
        program(console, speaker, Options{.seed = 1, .monochrome = monochrome}, ".") {
    for (int style = 1; style <= 6; ++style) {
      program.frame.styleForeground[style] = 15;
      program.frame.styleBackground[style] = style;
    }
  }
  void keys(std::initializer_list<Key> scripted) {
    for (const Key& key : scripted) frontEnd.scheduleKeyNow(key);
  }

  VirtualClock clock;
  HeadlessFrontEnd frontEnd;
  ToneLog tones;
  Console console;
  Speaker speaker;
  Program program;
};

}  // namespace torvak::testing
