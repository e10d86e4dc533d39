/*
 * Runs the complete program on its own thread behind a headless front end, so that a test can
 * type, watch and listen from another thread. Screens and tones pass through two recorders into
 * fields guarded by one mutex, and each new screen wakes whoever waits in waitForHost. Stopping
 * works by a flag that the program's thread turns into a HeadlessStop exception, which unwinds it
 * to the thread's own catch. The parts may be destroyed only after that thread has been joined.
 */
#include "hosted_game.h"

#include <fstream>
#include <stdexcept>

#include "app/main_loop.h"
#include "app/stored_table.h"
#include "console/net/join_code.h"

namespace torvak::testing {

// The headless front end, with what it is shown kept for the test's thread.
class HostedGame::Recorder final : public FrontEnd {
 public:
  Recorder(HeadlessFrontEnd& own, HostedGame& game) : own_(own), game_(game) {}
  void present(const TextScreen& screen) override {
    // The program's thread writes here while the test's thread reads, so the copy and the wake-up
    // happen under the shared mutex.
    std::lock_guard lock(game_.mutex_);
    game_.lastShown_ = screen;
    game_.shown_.notify_all();
  }
  void poll(KeyQueue& keys) override {
    stopWhenAsked();
    own_.poll(keys);
  }
  void waitForKey(KeyQueue& keys) override { own_.waitForKey(keys); }
  void waitUntil(KeyQueue& keys, Cycles deadline) override {
    stopWhenAsked();
    own_.waitUntil(keys, deadline);
  }
  bool isMonochrome() const override { return own_.isMonochrome(); }
  void wake() override { own_.wake(); }

 private:
  // Also out of the waits that never wait for a key (the five-of-a-kind lot's flicker).
  void stopWhenAsked() {
    std::lock_guard lock(game_.mutex_);
    // The throw happens on the program's thread, and unwinding releases the lock.
    if (game_.stopping_) throw HeadlessStop{};
  }

  HeadlessFrontEnd& own_;
  HostedGame& game_;
};

class HostedGame::RecordedAudio final : public AudioOut {
 public:
  explicit RecordedAudio(HostedGame& game) : game_(game) {}
  void play(const ScheduledTone& tone) override {
    std::lock_guard lock(game_.mutex_);
    game_.tones_.push_back(tone);
  }

 private:
  HostedGame& game_;
};

HostedGame::HostedGame(std::uint64_t seed) : HostedGame(seed, {}) {}

// An empty folder means the object's own temporary directory, which can be used here because
// directory_ is declared before folder_.
HostedGame::HostedGame(std::uint64_t seed, const std::filesystem::path& folder)
    : folder_(folder.empty() ? directory_.path() : folder), headless_(clock_, false) {
  if (!std::filesystem::exists(folder_ / "TORVAK.HS")) std::ofstream(folder_ / "TORVAK.HS").close();
  net::HostSettings settings;
  settings.address = "127.0.0.1";
  // A kept port of 0 counts as no kept table: the game then starts with kCode.
  const std::optional<TableOpening> kept = openingIn(folder_, 0);
  if (kept && kept->keptPort != 0) {
    settings.code = kept->code;
    settings.port = kept->port;
  } else {
    settings.code = *net::parseJoinCode(kCode);
  }
  code_ = net::formatJoinCode(settings.code);
  std::string error;
  table_ = NetworkTable::start(std::move(settings), error);
  if (!table_) throw std::runtime_error(error);
  table_->keepIn(folder_);

  frontEnd_ = table_->around(std::make_unique<Recorder>(headless_, *this));
  audio_ = table_->around(std::make_unique<RecordedAudio>(*this), clock_);
  console_ = std::make_unique<Console>(*frontEnd_, clock_);
  speaker_ = std::make_unique<Speaker>(*console_, *audio_);
  Options options;
  options.seed = seed;
  app_ = std::make_unique<App>(*console_, *speaker_, options, folder_);
  table_->follow(app_->program.frame.moment);
  app_->program.hostedTable = table_->keptTable();

  // A test that waits for nothing for this long has failed; the program then ends.
  headless_.waitInRealTimeWhenIdle(std::chrono::seconds(30));
  headless_.setIdleHandler([this] {
    std::lock_guard lock(mutex_);
    if (stopping_) throw HeadlessStop{};
  });
  // Started last, when all that the thread uses exists. An exception leaving a thread's function
  // would end the whole process, so none gets past these handlers.
  program_ = std::thread([this] {
    try {
      runProgram(*app_);
    } catch (const HeadlessStop&) {
    } catch (...) {
      std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
    }
  });
}

HostedGame::~HostedGame() {
  endTable();
}

void HostedGame::stopProgram() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The flag is set before the wake, so a program roused from waiting for a key finds it set.
  headless_.wake();
  // A second call finds the thread already joined, which lets a test end the table before the
  // destructor does so again.
  if (program_.joinable()) program_.join();
}

void HostedGame::endTable() {
  stopProgram();
  // Users go before what they use: app_ refers to the console and speaker, and those to the front
  // end and audio.
  app_.reset();
  speaker_.reset();
  console_.reset();
  frontEnd_.reset();
  audio_.reset();
  table_.reset();
}

void HostedGame::pressAtHost(const Key& key) {
  headless_.typeFromOutside(key);
}

void HostedGame::typeAtHost(std::string_view characters) {
  for (const char c : characters) headless_.typeFromOutside(characterKey(c));
}

TextScreen HostedGame::hostScreen() {
  std::lock_guard lock(mutex_);
  return lastShown_;
}

std::vector<ScheduledTone> HostedGame::hostTones() {
  std::lock_guard lock(mutex_);
  return tones_;
}

bool HostedGame::waitForHost(const std::function<bool(const TextScreen&)>& done,
                             std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // `done` runs with the mutex held, so it must look only at the screen it is given: calling
  // hostScreen from it would deadlock. A screen that already satisfies it returns at once.
  return shown_.wait_for(lock, limit, [&] { return done(lastShown_); });
}

bool HostedGame::shows(const TextScreen& screen, int row, int column, std::string_view text) {
  int columns = 0;
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "╚═" is six
  // bytes but two columns.
  for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return rowText(screen, row, column, columns) == text;
}

}  // namespace torvak::testing
