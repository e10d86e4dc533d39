#include "console/terminal/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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
  const bool written = writeAll(fds[1], sent);
  close(fds[1]);
  reader.join();
  close(fds[0]);
  EXPECT_TRUE(written);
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
  EXPECT_FALSE(writeAll(fds[1], "lost"));
  close(fds[1]);
  sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
}  // namespace torvak
