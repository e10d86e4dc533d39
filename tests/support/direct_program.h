#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/app.h"
#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "frame/display_setup.h"
#include "frame/program.h"
#include "frame/title_screen.h"

namespace torvak::testing {

// One routine of the program run on the test's own thread, for what a whole-program scenario
// cannot reach (a prepared card or ranking, a field longer than the name field, a file that
// changes under the program). The program is set up as at start-up. Keys given with keys() and
// type() arrive just after the routine starts, so a routine that empties the key queue first
// still gets them; when they run out the routine is stopped where it waits.
struct DirectProgram {
  struct Setup {
    bool monochrome = false;
    bool titleScreen = false;  // start on the title screen, as the menu's routines do
    std::filesystem::path dataDirectory = std::filesystem::temp_directory_path();
  };

  DirectProgram() : DirectProgram(Setup{}) {}
  explicit DirectProgram(Setup setup)
      : frontEnd(clock, setup.monochrome),
        console(frontEnd, clock),
        speaker(console, toneLog),
        app(console, speaker, Options{.seed = 1, .monochrome = setup.monochrome},
            setup.dataDirectory),
        program(app.program),
        game(app.game),
        highScores(app.highScores) {
    setUpDisplay(program);
    if (setup.titleScreen) showTitleScreen(program);
  }

  DirectProgram& keys(std::initializer_list<Key> scripted) {
    for (const Key& key : scripted) schedule(key);
    return *this;
  }
  DirectProgram& type(std::string_view characters) {
    for (char c : characters) schedule(characterKey(c));
    return *this;
  }
  // Runs `routine(program)` (or `routine(program, game)`); true when it stopped waiting for a key
  // that was not given, false when it returned.
  template <typename Routine>
  bool run(Routine routine) {
    try {
      if constexpr (std::is_invocable_v<Routine, Program&>) {
        routine(program);
      } else {
        routine(program, game);
      }
    } catch (const HeadlessStop&) {
      return true;
    }
    return false;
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
  App app;
  Program& program;
  GameState& game;
  HighScoreTable& highScores;

 private:
  // One cycle apart, so that they come one by one and never overflow the keyboard buffer.
  void schedule(const Key& key) {
    nextKeyAt_ = std::max(nextKeyAt_, clock.now()) + 1;
    frontEnd.scheduleKey(key, nextKeyAt_);
  }
  Cycles nextKeyAt_ = 0;
};

}  // namespace torvak::testing
