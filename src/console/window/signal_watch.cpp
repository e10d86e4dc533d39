#include "console/window/signal_watch.h"

#include <pthread.h>
#include <unistd.h>

#include <chrono>

namespace torvak {

SignalWatch::SignalWatch(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
  sigemptyset(&signals_);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&signals_, signalNumber);
  pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
  thread_ = std::thread([this] { run(); });
}

SignalWatch::~SignalWatch() {
  stopping_ = true;
  // Sent to the thread itself, so it cannot be merged with a signal sent to the process; sent
  // again should it be lost all the same.
  while (!ended_) {
    pthread_kill(thread_.native_handle(), SIGHUP);
    for (int i = 0; i < 100 && !ended_; ++i)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  thread_.join();
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
  if (const int signalNumber = take(); signalNumber != 0) raise(signalNumber);
}

void SignalWatch::run() {
  for (;;) {
    siginfo_t info{};
    const int signalNumber = sigwaitinfo(&signals_, &info);
    if (signalNumber < 0) continue;
    // Only the wake from this process's own destructor comes from this process.
    if (stopping_ && info.si_pid == getpid()) break;
    pending_ = signalNumber;
    onSignal_();
  }
  ended_ = true;
}

}  // namespace torvak
