/*
 * Replays a time-ordered key script against a virtual clock that jumps from one scripted key to
 * the next, so waits cost no real time. Keys from other threads take a second path: they collect
 * under outsideMutex_ until a poll or wait moves them into the program's queue. The script and the
 * clock have no lock, so scheduling belongs on the program's own thread.
 */
#include "console/headless/headless_front_end.h"

#include <algorithm>
#include <utility>

namespace torvak {

void HeadlessFrontEnd::scheduleKey(Key key, Cycles at) {
  at = std::max(at, clock_.now());
  // Keep the script in time order; keys with the same time keep the order they were given in.
  auto pos = std::upper_bound(script_.begin(), script_.end(), at,
                              [](Cycles t, const ScriptedKey& k) { return t < k.at; });
  script_.insert(pos, ScriptedKey{std::move(key), at});
}

void HeadlessFrontEnd::typeFromOutside(Key key) {
  std::lock_guard lock(outsideMutex_);
  typedOutside_.push_back(std::move(key));
  woken_ = true;
  outsideCame_.notify_all();
}

void HeadlessFrontEnd::wake() {
  std::lock_guard lock(outsideMutex_);
  woken_ = true;
  outsideCame_.notify_all();
}

bool HeadlessFrontEnd::takeOutside(KeyQueue& keys) {
  std::lock_guard lock(outsideMutex_);
  for (Key& key : typedOutside_) keys.push(std::move(key));
  typedOutside_.clear();
  // Keys and flag are taken under one lock, so a wake that came before the wait still counts, and
  // counts once.
  return std::exchange(woken_, false);
}

bool HeadlessFrontEnd::waitForOutside(std::chrono::milliseconds limit) {
  std::unique_lock lock(outsideMutex_);
  return outsideCame_.wait_for(lock, limit, [this] { return woken_; });
}

void HeadlessFrontEnd::deliverDue(KeyQueue& keys) {
  while (!script_.empty() && script_.front().at <= clock_.now()) {
    keys.push(std::move(script_.front().key));
    script_.pop_front();
  }
}

void HeadlessFrontEnd::poll(KeyQueue& keys) {
  deliverDue(keys);
  takeOutside(keys);
}

void HeadlessFrontEnd::waitForKey(KeyQueue& keys) {
  deliverDue(keys);
  while (keys.empty()) {
    if (takeOutside(keys)) return;
    if (script_.empty()) {
      if (onIdle_) onIdle_();
      if (script_.empty()) {
        // Without a limit the run stops here at once; with one, only a timeout stops it.
        if (!realTimeLimit_ || !waitForOutside(*realTimeLimit_)) throw HeadlessStop{};
        takeOutside(keys);
        return;
      }
    }
    clock_.advanceTo(script_.front().at);
    deliverDue(keys);
  }
}

void HeadlessFrontEnd::waitUntil(KeyQueue& keys, Cycles deadline) {
  while (!script_.empty() && script_.front().at <= deadline) {
    // Stepping from key to key, not straight to the deadline, delivers them in script order with
    // the clock at each key's time.
    clock_.advanceTo(script_.front().at);
    deliverDue(keys);
  }
  takeOutside(keys);
  clock_.advanceTo(deadline);
}

}  // namespace torvak
