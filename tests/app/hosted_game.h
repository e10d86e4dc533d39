#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "app/network_table.h"
#include "console/headless/headless_front_end.h"
#include "files/temporary_directory.h"

namespace torvak::testing {

// The whole program on the headless front end, hosting a table on the loopback: it runs on its
// own thread, in real time as far as the network goes (its clock jumps through delays), and
// waits for keys from the host's keyboard (typed by the test) and from joined devices.
class HostedGame {
 public:
  static constexpr const char* kCode = "KTVZM-HPBXR";

  explicit HostedGame(std::uint64_t seed = 11);
  // In `folder`, which outlives it: the table kept beside a saved game there opens again (its
  // code and port), else one with kCode.
  HostedGame(std::uint64_t seed, const std::filesystem::path& folder);
  ~HostedGame();
  HostedGame(const HostedGame&) = delete;
  HostedGame& operator=(const HostedGame&) = delete;

  int port() const { return table_->host().port(); }
  const std::string& code() const { return code_; }
  net::TableHost& host() { return table_->host(); }

  // A key typed at the host's own keyboard.
  void pressAtHost(const Key& key);
  void typeAtHost(std::string_view characters);

  // What the host's own front end was shown last.
  TextScreen hostScreen();
  // The tones the host's own speaker played.
  std::vector<ScheduledTone> hostTones();
  // Waits until the host's own screen satisfies `done`.
  bool waitForHost(const std::function<bool(const TextScreen&)>& done,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Whether the host's screen shows `text` at row and column.
  static bool shows(const TextScreen& screen, int row, int column, std::string_view text);

  // Stops the program where it is and ends the table, as the host's end does.
  void endTable();
  const std::filesystem::path& dataDirectory() const { return folder_; }

 private:
  class Recorder;
  class RecordedAudio;
  void stopProgram();

  TemporaryDirectory directory_;
  std::filesystem::path folder_;
  std::string code_;
  VirtualClock clock_;
  HeadlessFrontEnd headless_;
  std::unique_ptr<NetworkTable> table_;
  std::unique_ptr<FrontEnd> frontEnd_;
  std::unique_ptr<AudioOut> audio_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Speaker> speaker_;
  std::unique_ptr<App> app_;

  std::mutex mutex_;
  std::condition_variable shown_;
  TextScreen lastShown_;
  std::vector<ScheduledTone> tones_;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread program_;
};

}  // namespace torvak::testing
