#include "console/console.h"

namespace torvak {

Key Console::readKey() {
  frontEnd_.present(screen_);
  frontEnd_.poll(keys_);
  return keys_.pop();
}

Key Console::waitForKey() {
  frontEnd_.present(screen_);
  frontEnd_.poll(keys_);
  while (keys_.empty()) frontEnd_.waitForKey(keys_);
  return keys_.pop();
}

void Console::takeInput() {
  frontEnd_.present(screen_);
  frontEnd_.poll(keys_);
}

void Console::emptyKeyQueue() {
  // Not shown first: a key typed the moment the new screen appears belongs to that screen's wait.
  frontEnd_.poll(keys_);
  keys_.clear();
}

void Console::waitUntil(Cycles deadline) {
  frontEnd_.present(screen_);
  while (clock_.now() < deadline) frontEnd_.waitUntil(keys_, deadline);
}

void Console::delaySeconds(double seconds) {
  const int ticks = delayTickCount(seconds);
  if (ticks == 0) return;
  waitUntil((clock_.tick() + ticks) * kCyclesPerTick);
}

}  // namespace torvak
