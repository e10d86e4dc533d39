#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "console/front_end.h"

namespace torvak {

// A front end without a terminal: keys come from a script, time from a virtual clock that jumps
// straight to the end of every wait. A whole game runs in a fraction of a second.
class HeadlessFrontEnd final : public FrontEnd {
 public:
  // Called when the program waits for a key and the script has none left. It may add keys; if it
  // adds none, the run is stopped with HeadlessStop.
  using IdleHandler = std::function<void()>;

  HeadlessFrontEnd(VirtualClock& clock, bool monochrome) : clock_(clock), monochrome_(monochrome) {}

  // A key that arrives when the clock reads `at` (or at once, when that time has passed).
  void scheduleKey(Key key, Cycles at);
  void scheduleKeyNow(Key key) { scheduleKey(std::move(key), clock_.now()); }
  bool hasScheduledKeys() const { return !script_.empty(); }
  void setIdleHandler(IdleHandler handler) { onIdle_ = std::move(handler); }

  // From any thread: a key typed now, as another thread of a test types at the host's keyboard
  // while the program runs in real time. It wakes the wait.
  void typeFromOutside(Key key);
  void wake() override;
  // When the script has run out, a wait for a key waits in real time, up to `limit`, for a key
  // typed from outside or a wake, before the run is stopped.
  void waitInRealTimeWhenIdle(std::chrono::milliseconds limit) { realTimeLimit_ = limit; }

  // Nothing to show: tests read the program's screen itself.
  void present(const TextScreen&) override {}
  void poll(KeyQueue& keys) override;
  void waitForKey(KeyQueue& keys) override;
  void waitUntil(KeyQueue& keys, Cycles deadline) override;
  bool isMonochrome() const override { return monochrome_; }

 private:
  struct ScriptedKey {
    Key key;
    Cycles at;
  };
  void deliverDue(KeyQueue& keys);
  // Keys typed from outside into `keys`; whether a wake or such a key came since the last look.
  bool takeOutside(KeyQueue& keys);
  bool waitForOutside(std::chrono::milliseconds limit);

  VirtualClock& clock_;
  bool monochrome_;
  std::deque<ScriptedKey> script_;
  IdleHandler onIdle_;
  std::optional<std::chrono::milliseconds> realTimeLimit_;

  std::mutex outsideMutex_;
  std::condition_variable outsideCame_;
  std::deque<Key> typedOutside_;
  bool woken_ = false;
};

// Thrown out of a headless wait when the script has ended: the program is left where it stands.
struct HeadlessStop {};

}  // namespace torvak
