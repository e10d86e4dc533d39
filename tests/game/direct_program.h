#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "frame/main_loop.h"
#include "frame/program.h"

namespace torvak::testing {

// One routine of the program run on the test's own thread, for what a whole-program scenario
// cannot reach (a field longer than the name field, a prepared ranking). Keys given here arrive
// just after the routine starts, so a routine that empties the key queue first still gets them;
// when they run out the routine is stopped where it waits.
class DirectProgram {
 public:
  explicit DirectProgram(bool monochrome = false)
      : frontEnd_(clock_, monochrome),
        console_(frontEnd_, clock_),
        speaker_(console_, tones_),
        program_(console_, speaker_, Options{.seed = 1}, std::filesystem::temp_directory_path()) {
    setUpDisplay(program_);
  }

  DirectProgram& keys(std::initializer_list<Key> keys) {
    for (const Key& key : keys) schedule(key);
    return *this;
  }
  DirectProgram& type(std::string_view characters) {
    for (char c : characters) schedule(characterKey(c));
    return *this;
  }
  // Runs `routine(program)` until it returns or waits for a key that was not given.
  template <typename Routine>
  void run(Routine routine) {
    try {
      routine(program_);
    } catch (const HeadlessStop&) {
    }
  }

  Program& program() { return program_; }
  const TextScreen& screen() const { return console_.screen(); }
  std::string text(int row, int column, int length) const {
    return rowText(console_.screen(), row, column, length);
  }
  const std::vector<ScheduledTone>& tones() const { return tones_.tones(); }

 private:
  // One cycle apart, so that they come one by one and never overflow the keyboard buffer.
  void schedule(const Key& key) {
    nextKeyAt_ = std::max(nextKeyAt_, clock_.now()) + 1;
    frontEnd_.scheduleKey(key, nextKeyAt_);
  }

  Cycles nextKeyAt_ = 0;
  VirtualClock clock_;
  HeadlessFrontEnd frontEnd_;
  ToneLog tones_;
  Console console_;
  Speaker speaker_;
  Program program_;
};

}  // namespace torvak::testing
