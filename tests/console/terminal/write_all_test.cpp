#include "console/terminal/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace torvak {
namespace {

TEST(WriteAll, EveryByteArrivesThroughAFullNonBlockingPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  std::string sent(1 << 20, '\0');
  for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7 % 251);
  std::string received;
  std::thread reader([&] {
    char buffer[1000];  // small reads, so the writer finds the pipe full again and again
    for (ssize_t count; (count = read(fds[0], buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(count));
    }
  });
  const WriteOutcome outcome = writeAll(fds[1], sent);
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_EQ(outcome, WriteOutcome::Written);
  EXPECT_EQ(received.size(), sent.size());
  EXPECT_TRUE(received == sent);
}

TEST(WriteAll, AGoneReaderIsReportedNotWaitedFor) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGPIPE, &ignore, &previous);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  EXPECT_EQ(writeAll(fds[1], "lost"), WriteOutcome::Failed);
  close(fds[1]);
  sigaction(SIGPIPE, &previous, nullptr);
}

// A pipe nobody reads, filled up: as a terminal that stopped reading.
struct StalledPipe {
  explicit StalledPipe(bool blocking) {
    EXPECT_EQ(pipe(fds), 0);
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    const std::string chunk(4096, 'x');
    while (write(fds[1], chunk.data(), chunk.size()) > 0) {
    }
    while (write(fds[1], chunk.data(), 1) > 0) {
    }
    if (blocking) fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) & ~O_NONBLOCK);
  }
  ~StalledPipe() {
    close(fds[0]);
    close(fds[1]);
  }
  int writeEnd() const { return fds[1]; }
  int fds[2] = {-1, -1};
};

void wakeUp(int) {}

TEST(WriteAll, WriteTheTerminalDoesNotTakeEndsOnASignalOrAtItsLimit) {
  // A signal that ends the program: the handler makes the interrupt pipe readable, and on a
  // blocking descriptor it also breaks the write off with EINTR.
  struct sigaction action {};
  action.sa_handler = wakeUp;
  sigemptyset(&action.sa_mask);
  struct sigaction previous {};
  sigaction(SIGUSR1, &action, &previous);
  for (bool blocking : {false, true}) {
    StalledPipe stalled(blocking);
    int interrupt[2];
    ASSERT_EQ(pipe(interrupt), 0);
    const pthread_t writer = pthread_self();
    std::atomic<bool> done{false};
    std::thread signaller([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_EQ(write(interrupt[1], "", 1), 1);
      // Again and again: the first may come before the write has begun to wait.
      while (!done) {
        pthread_kill(writer, SIGUSR1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    EXPECT_EQ(writeAll(stalled.writeEnd(), "more", {.interruptFd = interrupt[0]}),
              WriteOutcome::Interrupted)
        << (blocking ? "blocking" : "non-blocking");
    done = true;
    signaller.join();
    close(interrupt[0]);
    close(interrupt[1]);
  }
  sigaction(SIGUSR1, &previous, nullptr);

  StalledPipe stalled(false);
  EXPECT_EQ(writeAll(stalled.writeEnd(), "more", {.limit = std::chrono::milliseconds(30)}),
            WriteOutcome::TimedOut);
}

}  // namespace
}  // namespace torvak
