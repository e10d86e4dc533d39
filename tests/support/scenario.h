#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/app.h"
#include "console/headless/headless_front_end.h"
#include "console/headless/tone_log.h"

namespace torvak::testing {

inline const Key kEnter = characterKey(keycode::kEnter);
inline const Key kEsc = characterKey(keycode::kEscape);
inline const Key kBackspace = characterKey(keycode::kBackspace);
inline const Key kTab = characterKey(keycode::kTab);
inline const Key kHome = extendedKey(scancode::kHome);
inline const Key kEnd = extendedKey(scancode::kEnd);
inline const Key kLeft = extendedKey(scancode::kLeft);
inline const Key kRight = extendedKey(scancode::kRight);
inline const Key kUp = extendedKey(scancode::kUp);
inline const Key kDown = extendedKey(scancode::kDown);
inline const Key kPageUp = extendedKey(scancode::kPageUp);
inline const Key kPageDown = extendedKey(scancode::kPageDown);
inline const Key kInsert = extendedKey(scancode::kInsert);
inline const Key kDelete = extendedKey(scancode::kDelete);
inline const Key kF1 = extendedKey(scancode::kF1);

// The 200 Hz tones of two ticks with which a key is refused.
inline int beepsIn(const std::vector<ScheduledTone>& tones) {
  int count = 0;
  for (const auto& tone : tones) count += tone.freqHz == 200 && tone.soundUnits == 64;
  return count;
}

struct ScenarioOptions {
  std::uint64_t seed = 1;
  bool monochrome = false;
  // Where TORVAK.HS is looked for; empty: a fresh empty temporary folder (no file).
  std::filesystem::path dataDirectory;
  double startSecondsOfDay = 12 * 3600.0;
  // Keys already typed when the program starts.
  std::string typedAhead;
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

  std::filesystem::path dataDirectory_;
  bool ownsDirectory_ = false;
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

// A fresh, empty temporary folder, removed by its destructor.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(
      const std::filesystem::path& under = std::filesystem::temp_directory_path());
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace torvak::testing
