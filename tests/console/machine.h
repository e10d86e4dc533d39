#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "console/speaker.h"

namespace torvak::testing {

// The text machine on the headless front end: a virtual clock, scripted keys and the tone log.
// Keys given with keys() and type() arrive one cycle apart from now on, so a routine that empties
// the key queue first still gets them.
struct Machine {
  explicit Machine(bool monochrome = false)
      : frontEnd(clock, monochrome), console(frontEnd, clock), speaker(console, toneLog) {}

  Machine& keys(std::initializer_list<Key> scripted) {
    for (const Key& key : scripted) schedule(key);
    return *this;
  }
  Machine& type(std::string_view characters) {
    for (char c : characters) schedule(characterKey(c));
    return *this;
  }

  const TextScreen& screen() const { return console.screen(); }
  std::string text(int row, int column, int length) const {
    return rowText(console.screen(), row, column, length);
  }
  const std::vector<ScheduledTone>& tones() const { return toneLog.tones(); }

  VirtualClock clock;
  HeadlessFrontEnd frontEnd;
  ToneLog toneLog;
  Console console;
  Speaker speaker;

 private:
  // One cycle apart, so that they come one by one and never overflow the keyboard buffer.
  void schedule(const Key& key) {
    nextKeyAt_ = std::max(nextKeyAt_, clock.now()) + 1;
    frontEnd.scheduleKey(key, nextKeyAt_);
  }
  Cycles nextKeyAt_ = 0;
};

// Runs `routine`; true when it stopped waiting for a key that was not given, false when it
// returned.
template <typename Routine>
bool stopsWaiting(Routine&& routine) {
  try {
    routine();
  } catch (const HeadlessStop&) {
    return true;
  }
  return false;
}

}  // namespace torvak::testing
