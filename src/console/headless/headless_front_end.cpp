#include "console/headless/headless_front_end.h"

#include <algorithm>

namespace torvak {

void HeadlessFrontEnd::scheduleKey(Key key, Cycles at) {
  at = std::max(at, clock_.now());
  // Keep the script in time order; keys with the same time keep the order they were given in.
  auto pos = std::upper_bound(script_.begin(), script_.end(), at,
                              [](Cycles t, const ScriptedKey& k) { return t < k.at; });
  script_.insert(pos, ScriptedKey{std::move(key), at});
}

void HeadlessFrontEnd::deliverDue(KeyQueue& keys) {
  while (!script_.empty() && script_.front().at <= clock_.now()) {
    keys.push(std::move(script_.front().key));
    script_.pop_front();
  }
}

void HeadlessFrontEnd::poll(KeyQueue& keys) {
  deliverDue(keys);
}

void HeadlessFrontEnd::waitForKey(KeyQueue& keys) {
  deliverDue(keys);
  while (keys.empty()) {
    if (script_.empty()) {
      if (onIdle_) onIdle_();
      if (script_.empty()) throw HeadlessStop{};
    }
    clock_.advanceTo(script_.front().at);
    deliverDue(keys);
  }
}

void HeadlessFrontEnd::waitUntil(KeyQueue& keys, Cycles deadline) {
  while (!script_.empty() && script_.front().at <= deadline) {
    clock_.advanceTo(script_.front().at);
    deliverDue(keys);
  }
  clock_.advanceTo(deadline);
}

}  // namespace torvak
