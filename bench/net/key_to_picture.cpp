// Key on one joined device to the changed picture on another, through a host on the loopback:
// the host's side answers each key at once with a screen that shows it (the game's own work is
// not in this figure). Keys come 30 ms apart, below the host's limit on a device's messages.
//   build/bench/net/net_key_to_picture [keys]
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/net/join_connection.h"
#include "console/net/table_host.h"

using namespace std::chrono_literals;
using namespace torvak;
using namespace torvak::net;
using SteadyClock = std::chrono::steady_clock;

namespace {

const char* const kCode = "KTVZM-HPBXR";

struct Waker {
  std::mutex mutex;
  std::condition_variable changed;
  bool woken = false;
  void wake() {
    std::lock_guard lock(mutex);
    woken = true;
    changed.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, 1s, [&] { return woken; });
    woken = false;
  }
};

std::unique_ptr<JoinConnection> join(int port, int seat, Waker& waker) {
  JoinSettings settings;
  settings.host = "127.0.0.1";
  settings.port = port;
  settings.code = kCode;
  settings.seat = seat;
  settings.wake = [&waker] { waker.wake(); };
  std::string error;
  return JoinConnection::start(settings, error);
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::atoi(argv[1]) : 200;
  Waker hostWaker;
  HostSettings settings;
  settings.address = "127.0.0.1";
  settings.code = *parseJoinCode(kCode);
  settings.wake = [&hostWaker] { hostWaker.wake(); };
  std::string error;
  auto host = TableHost::start(settings, error);
  if (!host) return 1;

  // The game's stand-in: each key is written into the screen.
  bool running = true;
  std::thread game([&] {
    TextScreen screen;
    int count = 0;
    while (running) {
      hostWaker.wait();
      for (const SeatedKey& key : host->takeKeys()) {
        ++count;
        moveCursor(screen, 12, 30);
        print(screen, std::to_string(count) + " " + key.key);
        host->showScreen(screen);
      }
    }
  });

  Waker typistWaker;
  Waker watcherWaker;
  auto typist = join(host->port(), 1, typistWaker);
  auto watcher = join(host->port(), 0, watcherWaker);
  while (typist->takeNews().state != LinkState::Joined) typistWaker.wait();
  while (watcher->takeNews().state != LinkState::Joined) watcherWaker.wait();
  std::this_thread::sleep_for(200ms);
  watcher->takeNews();

  std::vector<double> latencies;
  for (int i = 1; i <= keys; ++i) {
    const std::string expected = std::to_string(i) + " a";
    const auto sent = SteadyClock::now();
    typist->sendKey(characterKey('a'));
    for (bool seen = false; !seen;) {
      watcherWaker.wait();
      const TableNews news = watcher->takeNews();
      seen = news.screen &&
             rowText(*news.screen, 12, 30, static_cast<int>(expected.size())) == expected;
      if (SteadyClock::now() - sent > 2s) {
        std::fprintf(stderr, "key %d never shown\n", i);
        return 1;
      }
    }
    latencies.push_back(
        std::chrono::duration<double, std::milli>(SteadyClock::now() - sent).count());
    std::this_thread::sleep_for(30ms);  // a fast typist, below the host's limit
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf(
      "key on one device to the picture on another, %d keys: p50 %.2f ms, p90 %.2f ms, "
      "max %.2f ms\n",
      keys, latencies[latencies.size() / 2], latencies[latencies.size() * 9 / 10],
      latencies.back());
  running = false;
  hostWaker.wake();
  game.join();
  host->endTable("Einde");
  return 0;
}
