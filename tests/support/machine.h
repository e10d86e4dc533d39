#pragma once

#include <vector>

#include "console/console.h"
#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "console/speaker.h"

namespace torvak::testing {

// The text machine alone on the headless front end, for tests of the console itself: a virtual
// clock, scripted keys and the tone log, without the program on top.
struct Machine {
  explicit Machine(bool monochrome = false)
      : frontEnd(clock, monochrome), console(frontEnd, clock), speaker(console, toneLog) {}

  const std::vector<ScheduledTone>& tones() const { return toneLog.tones(); }

  VirtualClock clock;
  HeadlessFrontEnd frontEnd;
  ToneLog toneLog;
  Console console;
  Speaker speaker;
};

}  // namespace torvak::testing
