#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app.h"
#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"
#include "console/test_keys.h"
#include "files/temporary_directory.h"

namespace torvak::testing {

struct ScenarioOptions {
  std::uint64_t seed = 1;
  bool monochrome = false;
  // Where TORVAK.HS is looked for; empty: a fresh empty temporary folder (no file).
  std::filesystem::path dataDirectory;
  double startSecondsOfDay = 12 * 3600.0;
  // Keys already typed when the program starts.
  std::string typedAhead;
  Language language = kDutch;
};

// The real program from its main loop down, on the headless front end: scripted keys, a virtual
// clock and a tone log. The program runs on its own thread but never at the same time as the
// test: each call below lets it run until it waits for a key that has not been typed, then
// hands control back, so the test can read the screen exactly as the player would see it.
class Scenario {
 public:
  explicit Scenario(ScenarioOptions options = {});
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // Types keys (each character of a string is one key) and runs until the program is idle.
  Scenario& type(std::string_view characters);
  Scenario& press(const Key& key);
  Scenario& press(std::initializer_list<Key> keys);
  // Keys that arrive `ticks` clock ticks from now, while the program is busy; does not run.
  Scenario& pressLater(double ticks, const Key& key);
  // Lets the program run until it waits for a key with none left, or ends.
  Scenario& run();

  bool finished() const { return finished_; }
  const TextScreen& screen() const;
  std::string text(int row, int column, int length) const;
  std::string row(int row) const { return text(row, 1, kScreenColumns); }
  std::uint8_t character(int row, int column) const { return screen().at(row, column).ch; }
  std::uint8_t attribute(int row, int column) const { return screen().at(row, column).attr; }
  std::string dump() const { return toString(screen()); }

  const std::vector<ScheduledTone>& tones() const { return toneLog_.tones(); }
  void clearTones() { toneLog_.clear(); }
  Cycles now() const { return clock_.now(); }
  Program& program() { return app_->program; }
  GameState& game() { return app_->game; }
  HighScoreTable& highScores() { return app_->highScores; }
  const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
  std::filesystem::path highScoreFile() const { return dataDirectory_ / "TORVAK.HS"; }

 private:
  void programThread();
  void waitUntilIdle();

  std::optional<TemporaryDirectory> ownDirectory_;
  std::filesystem::path dataDirectory_;
  VirtualClock clock_;
  HeadlessFrontEnd frontEnd_;
  ToneLog toneLog_;
  Console console_;
  Speaker speaker_;
  std::unique_ptr<App> app_;

  std::mutex mutex_;
  std::condition_variable changed_;
  bool programTurn_ = false;
  bool stopping_ = false;
  bool finished_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace torvak::testing
