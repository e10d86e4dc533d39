#pragma once

#include <deque>
#include <functional>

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

  VirtualClock& clock_;
  bool monochrome_;
  std::deque<ScriptedKey> script_;
  IdleHandler onIdle_;
};

// Thrown out of a headless wait when the script has ended: the program is left where it stands.
struct HeadlessStop {};

}  // namespace torvak
