/*
 * Runs the program on a second thread in strict alternation with the test. programTurn_ says whose
 * turn it is: waitUntilIdle sets it and blocks, and the program clears it in the idle handler or
 * when it ends. Keys are scheduled during the test's turn, before run() hands over.
 */
#include "support/scenario.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/main_loop.h"

namespace torvak::testing {

Scenario::Scenario(ScenarioOptions options)
    : dataDirectory_(options.dataDirectory),
      clock_(options.startSecondsOfDay),
      frontEnd_(clock_, options.monochrome),
      console_(frontEnd_, clock_),
      speaker_(console_, toneLog_) {
  if (dataDirectory_.empty()) dataDirectory_ = ownDirectory_.emplace().path();
  Options programOptions;
  programOptions.seed = options.seed;
  programOptions.monochrome = options.monochrome;
  programOptions.language = options.language;
  app_ = std::make_unique<App>(console_, speaker_, programOptions, dataDirectory_);
  for (char c : options.typedAhead) frontEnd_.scheduleKeyNow(characterKey(c));
  frontEnd_.setIdleHandler([this] {
    std::unique_lock lock(mutex_);
    // A turn that brings no keys (run() or type("") on an idle program) leaves it waiting where
    // it is. When stopping, the handler returns with no keys and the front end ends the run.
    do {
      programTurn_ = false;
      changed_.notify_all();
      changed_.wait(lock, [this] { return programTurn_; });
    } while (!stopping_ && !frontEnd_.hasScheduledKeys());
  });
  // Started after app_ and the idle handler are in place, since the thread uses both. It waits for
  // its first turn, which run() gives it.
  thread_ = std::thread([this] { programThread(); });
  run();
}

// Setting programTurn_ along with stopping_ wakes a program waiting in the idle handler. The lock
// must be released before the join, or the program could not take mutex_ again to finish.
Scenario::~Scenario() {
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    programTurn_ = true;
    changed_.notify_all();
  }
  thread_.join();
}

void Scenario::programThread() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return programTurn_; });
  }
  std::exception_ptr failure;
  if (!stopping_) {
    try {
      runProgram(*app_);
    } catch (const HeadlessStop&) {
    } catch (...) {
      // An exception leaving the thread's function would end the process, so it is kept for
      // waitUntilIdle to rethrow on the test's thread.
      failure = std::current_exception();
    }
  }
  std::unique_lock lock(mutex_);
  failure_ = failure;
  finished_ = true;
  programTurn_ = false;
  changed_.notify_all();
}

void Scenario::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  programTurn_ = true;
  changed_.notify_all();
  // A program that never waits again is a fault of its own; don't hang the test run on it.
  if (!changed_.wait_for(lock, std::chrono::seconds(60), [this] { return !programTurn_; })) {
    std::fprintf(stderr, "scenario: the program did not wait for a key within 60 s\n");
    // Throwing instead would lead to the destructor, whose join would wait on the same stuck
    // program.
    std::abort();
  }
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

Scenario& Scenario::run() {
  // Once the program has ended, nothing clears programTurn_ any more, so another wait would run
  // into the time limit and abort.
  if (!finished_) waitUntilIdle();
  return *this;
}

Scenario& Scenario::type(std::string_view characters) {
  for (char c : characters) frontEnd_.scheduleKeyNow(characterKey(c));
  return run();
}

Scenario& Scenario::press(const Key& key) {
  frontEnd_.scheduleKeyNow(key);
  return run();
}

// All the keys are scheduled before the program runs, whereas separate press() calls let it go
// idle after each one.
Scenario& Scenario::press(std::initializer_list<Key> keys) {
  for (const Key& key : keys) frontEnd_.scheduleKeyNow(key);
  return run();
}

Scenario& Scenario::pressLater(double ticks, const Key& key) {
  // Counted on the virtual clock; the program gets to the key only when a later call gives it a
  // turn.
  frontEnd_.scheduleKey(key, clock_.now() + static_cast<Cycles>(ticks * kCyclesPerTick));
  return *this;
}

const TextScreen& Scenario::screen() const {
  return console_.screen();
}

std::string Scenario::text(int row, int column, int length) const {
  return rowText(screen(), row, column, length);
}

}  // namespace torvak::testing
