#include "console/window/window_front_end.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

// The window on SDL's dummy video driver: signals that end the program end a wait at once.
namespace torvak {
namespace {

using std::chrono::milliseconds;

class WindowFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }

  // The signal that ended a wait for a key, or none when the wait ended otherwise.
  static std::optional<int> signalEndingWaitForKey(WindowFrontEnd& window) {
    KeyQueue keys;
    try {
      window.waitForKey(keys);
    } catch (const ProgramInterrupted& interrupted) {
      return interrupted.signalNumber;
    }
    return std::nullopt;
  }

  RealClock clock_;
};

// A wait that a signal failed to end would last for ever: the test would time out.
TEST_F(WindowFrontEndTest, EachEndingSignalEndsAWaitForAKey) {
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    WindowFrontEnd window(clock_, {});
    std::thread sender([signalNumber] {
      std::this_thread::sleep_for(milliseconds(50));
      kill(getpid(), signalNumber);
    });
    EXPECT_EQ(signalEndingWaitForKey(window), signalNumber) << strsignal(signalNumber);
    sender.join();
  }
}

TEST_F(WindowFrontEndTest, ASignalThatCameBeforeTheWaitEndsIt) {
  WindowFrontEnd window(clock_, {});
  kill(getpid(), SIGTERM);
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(signalEndingWaitForKey(window), SIGTERM);
}

volatile sig_atomic_t hangupsHandled = 0;

TEST_F(WindowFrontEndTest, SignalMaskAndASignalNeverWaitedForAreHandedBackOnClosing) {
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, nullptr, &before);
  struct sigaction counting {};
  counting.sa_handler = [](int) { hangupsHandled = hangupsHandled + 1; };
  struct sigaction previous {};
  sigaction(SIGHUP, &counting, &previous);
  hangupsHandled = 0;
  {
    WindowFrontEnd window(clock_, {});
    kill(getpid(), SIGHUP);
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(hangupsHandled, 0);
  }
  EXPECT_EQ(hangupsHandled, 1);
  sigset_t after;
  pthread_sigmask(SIG_SETMASK, nullptr, &after);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    EXPECT_EQ(sigismember(&after, signalNumber), sigismember(&before, signalNumber))
        << strsignal(signalNumber);
  }
  sigaction(SIGHUP, &previous, nullptr);
}

// Keys from elsewhere (a device at a shared table) end a wait through wake(), from any thread.
TEST_F(WindowFrontEndTest, AWakeFromAnotherThreadEndsAWaitWithoutAKey) {
  WindowFrontEnd window(clock_, {});
  KeyQueue keys;
  std::thread waker([&window] {
    std::this_thread::sleep_for(milliseconds(50));
    window.wake();
  });
  window.waitForKey(keys);  // a wake that went unheard would block here for ever
  waker.join();
  EXPECT_TRUE(keys.empty());

  // A wake before the wait ends it at once, and the next wait waits again.
  window.wake();
  const Cycles farAway = clock_.now() + 3600 * kTimerHz;
  window.waitUntil(keys, farAway);
  EXPECT_LT(clock_.now(), farAway);
  const Cycles soon = clock_.now() + kTimerHz / 20;
  window.waitUntil(keys, soon);
  EXPECT_GE(clock_.now(), soon);
}

}  // namespace
}  // namespace torvak
