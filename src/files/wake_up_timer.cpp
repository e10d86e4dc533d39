#include "files/wake_up_timer.h"

#include <pthread.h>
#include <unistd.h>

namespace torvak {
namespace {

void wakeUp(int) {}

}  // namespace

WakeUpTimer::WakeUpTimer(std::chrono::milliseconds period) {
  struct sigaction action {};
  action.sa_handler = wakeUp;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the blocked call must return
  sigaction(kSignal, &action, &previousAction_);
  sigset_t signal;
  sigemptyset(&signal);
  sigaddset(&signal, kSignal);
  pthread_sigmask(SIG_UNBLOCK, &signal, &previousMask_);
  sigevent event{};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = kSignal;
  event._sigev_un._tid = ::gettid();  // glibc has no name for it
  running_ = ::timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
  if (!running_) return;
  const auto ns = std::chrono::nanoseconds(period).count();
  const itimerspec every{{0, ns}, {0, ns}};
  if (::timer_settime(timer_, 0, &every, nullptr) != 0) {
    ::timer_delete(timer_);
    running_ = false;
  }
}

WakeUpTimer::~WakeUpTimer() {
  // Deleting the timer also takes back a signal of it that is still pending.
  if (running_) ::timer_delete(timer_);
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
  sigaction(kSignal, &previousAction_, nullptr);
}

}  // namespace torvak
