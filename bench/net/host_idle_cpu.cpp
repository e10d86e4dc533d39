// CPU time of a host with four joined devices while nothing happens (the game waiting at its
// menu), over ten seconds, and the host's peak memory. The devices run in a child process, so the
// figure is the host's alone:
//   build/bench/net/net_host_idle_cpu [seconds]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/net/join_connection.h"
#include "console/net/table_host.h"

using namespace std::chrono_literals;
using namespace torvak;
using namespace torvak::net;

namespace {

// Adds user and system time of the whole process, all its threads included, counted from its
// start. One reading means little by itself, so callers subtract two: 1.20 s before and 1.25 s
// after gives 0.05 s.
double cpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A high-water mark in kilobytes, as Linux reports it: it never falls, so it covers start-up and
// the joins as well as the idle stretch.
long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

const char* const kCode = "KTVZM-HPBXR";

// The four devices: they join, then wait until the host ends the table.
int devices(int portPipe, double seconds) {
  // Blocks until the parent has a listening host and sends its port. If the parent gives up first,
  // its end of the pipe closes, the read returns 0 and the child leaves with 1.
  int port = 0;
  if (read(portPipe, &port, sizeof port) != sizeof port) return 1;
  std::vector<std::unique_ptr<JoinConnection>> joined;
  for (int seat = 1; seat <= 4; ++seat) {
    JoinSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.code = kCode;
    settings.seat = seat;
    std::string error;
    joined.push_back(JoinConnection::start(settings, error));
    if (!joined.back()) return 1;
  }
  const double before = cpuSeconds(RUSAGE_SELF);
  // Outlasts the parent's measurement by 20 s, so 10 s gives 30 s. It only bounds the wait if the
  // end of the table never arrives.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds + 20);
  for (bool ended = false; !ended && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(50ms);
    // A pass counts only if every device reports Ended; the && stops asking at the first that does
    // not.
    ended = true;
    for (auto& device : joined) ended = ended && device->takeNews().state == LinkState::Ended;
  }
  std::printf("the four devices' process: %.4f s CPU from joining to the table's end\n",
              cpuSeconds(RUSAGE_SELF) - before);
  // The caller leaves through _exit, which does not flush stdio.
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  int ends[2];
  if (pipe(ends) != 0) return 1;
  // Forked before the host exists, so the child inherits none of its threads and the port must
  // travel through the pipe.
  const pid_t child = fork();
  if (child == 0) {
    // Without this the child would hold a write end itself and never see end of file.
    close(ends[1]);
    std::fflush(stdout);
    _exit(devices(ends[0], seconds));
  }
  close(ends[0]);

  HostSettings settings;
  settings.address = "127.0.0.1";
  settings.code = *parseJoinCode(kCode);
  std::string error;
  auto host = TableHost::start(settings, error);
  if (!host) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  TextScreen menu;
  setColours(menu, 15, 1);
  clearScreen(menu);
  moveCursor(menu, 14, 31);
  print(menu, "1. Torvak spelen");
  host->showScreen(menu);
  const int port = host->port();
  if (write(ends[1], &port, sizeof port) != sizeof port) return 1;
  // Seats are joined in order, so seat 4 is the last to be taken.
  while (host->counts().devices < 4 || host->seats().seats[4] != SeatStatus::Taken) {
    std::this_thread::sleep_for(10ms);
  }
  std::this_thread::sleep_for(500ms);  // the joins' own work done

  const double before = cpuSeconds(RUSAGE_SELF);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu = cpuSeconds(RUSAGE_SELF) - before;
  // Measured, not assumed, because a sleep may overrun: 0.05 s CPU in 10.0 s is 0.5 %.
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("host idle with four devices joined: %.4f s CPU in %.1f s = %.3f %% of one core\n",
              cpu, wall, 100.0 * cpu / wall);
  std::printf("host peak memory (max RSS): %.1f MB\n", static_cast<double>(peakKilobytes()) / 1024);
  std::fflush(stdout);
  // Must come before waitpid: this ends the devices' loop, which would otherwise run to its
  // deadline.
  host->endTable("Einde");
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
