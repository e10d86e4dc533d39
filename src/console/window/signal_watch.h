#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

namespace torvak {

// The signals that end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT), taken by a thread of
// its own while the window is open. They are blocked in the thread that makes the watch and so
// in every thread it starts afterwards (SDL's, the sound's), which keeps them out of SDL and
// Xlib; the watch's thread waits for them and calls `onSignal` there, so that the main thread's
// wait can be woken at once.
class SignalWatch {
 public:
  explicit SignalWatch(std::function<void()> onSignal);
  // A signal that came but was never taken is raised again once the signals are unblocked, so
  // that it is not lost.
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // The signal that came and was not taken yet, or 0.
  int take() { return pending_.exchange(0); }

 private:
  void run();

  sigset_t signals_{};
  sigset_t previousMask_{};
  std::function<void()> onSignal_;
  std::atomic<int> pending_ = 0;
  std::atomic<bool> stopping_ = false;
  std::atomic<bool> ended_ = false;
  std::thread thread_;
};

}  // namespace torvak
