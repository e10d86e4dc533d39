// Bytes on the wire for the network table: what a joined device is sent for the game's real
// screens (a WebSocket frame from the host: 2 bytes of head up to 125 bytes of message, 4 up to
// 64 KiB, then the message). Screens come from the whole program on the headless front end with
// a fixed seed: single steps, and every present of a whole game.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/main_loop.h"
#include "console/net/screen_mirror.h"
#include "console/net/screen_update.h"
#include "support/scenario.h"

using torvak::TextScreen;
using torvak::net::Bytes;
using torvak::net::encodeScreenUpdate;
using torvak::testing::kEnter;
using torvak::testing::Scenario;

namespace {

std::size_t onTheWire(std::size_t message) {
  return message + (message <= 125 ? 2 : 4);
}

std::size_t update(const TextScreen* before, const TextScreen& after) {
  return onTheWire(encodeScreenUpdate(before, after).size());
}

// Shows the game on the headless front end and notes what each present would send a device.
class MirroringFrontEnd final : public torvak::FrontEnd {
 public:
  explicit MirroringFrontEnd(torvak::FrontEnd& shown) : shown_(shown) {}
  void present(const TextScreen& screen) override {
    if (const auto message = mirror_.update(screen)) sizes.push_back(onTheWire(message->size()));
    shown_.present(screen);
  }
  void poll(torvak::KeyQueue& keys) override { shown_.poll(keys); }
  void waitForKey(torvak::KeyQueue& keys) override { shown_.waitForKey(keys); }
  void waitUntil(torvak::KeyQueue& keys, torvak::Cycles deadline) override {
    shown_.waitUntil(keys, deadline);
  }
  bool isMonochrome() const override { return shown_.isMonochrome(); }

  std::vector<std::size_t> sizes;

 private:
  torvak::FrontEnd& shown_;
  torvak::net::ScreenMirror mirror_;
};

struct GameUpdates {
  std::vector<std::size_t> sizes;
  bool finished = false;
};

GameUpdates updatesOfAGame() {
  torvak::VirtualClock clock;
  torvak::HeadlessFrontEnd headless(clock, false);
  MirroringFrontEnd frontEnd(headless);
  torvak::Console console(frontEnd, clock);
  torvak::SilentAudio audio;
  torvak::Speaker speaker(console, audio);
  torvak::testing::TemporaryDirectory data;
  torvak::Options options;
  options.seed = 3;
  torvak::App app(console, speaker, options, data.path());
  // As the headless game figure: an Enter every 200 ticks answers every wait and stops any lot.
  headless.scheduleKey(torvak::characterKey('1'), 10 * torvak::kCyclesPerTick);
  headless.scheduleKey(torvak::characterKey('2'), 20 * torvak::kCyclesPerTick);
  constexpr int kKeys = 2 * 50 * 6 + 60;
  for (int key = 1; key <= kKeys; ++key) {
    headless.scheduleKey(kEnter, static_cast<torvak::Cycles>(key) * 200 * torvak::kCyclesPerTick);
  }
  headless.scheduleKey(torvak::characterKey('9'), (kKeys + 1) * 200 * torvak::kCyclesPerTick);
  try {
    torvak::runProgram(app);
  } catch (const torvak::HeadlessStop&) {
  }
  std::sort(frontEnd.sizes.begin(), frontEnd.sizes.end());
  return {frontEnd.sizes, app.game.turnNumber > torvak::kTurns};
}

void line(const char* what, std::size_t bytes) {
  std::printf("  %-58s %6zu bytes\n", what, bytes);
}

}  // namespace

int main() {
  Scenario s({.seed = 3});
  const TextScreen title = s.screen();
  std::printf("bytes on the wire per screen update (payload + WebSocket head)\n");
  line("title and menu, to a device that joins (whole screen)", update(nullptr, title));

  TextScreen oneCell = title;
  oneCell.at(20, 40).ch ^= 1;
  line("one cell changed", update(&title, oneCell));

  s.type("1");
  s.type("2");
  const TextScreen askName = s.screen();
  line("menu to the player count to the first name question", update(&title, askName));
  s.type("A");
  line("one letter typed in a name (cell and cursor)", update(&askName, s.screen()));
  const TextScreen typed = s.screen();
  s.press(torvak::testing::kLeft);
  line("an arrow step in a name (cursor only)", update(&typed, s.screen()));
  s.press(kEnter);
  s.type("B");
  s.press(kEnter);
  const TextScreen gameScreen = s.screen();
  line("names to the game screen (whole screen)", update(&askName, gameScreen));
  line("the game screen to a device that joins", update(nullptr, gameScreen));

  // A whole two-player game: the update a device is sent at every present of the screen.
  const GameUpdates game = updatesOfAGame();
  const std::vector<std::size_t>& sizes = game.sizes;
  std::size_t total = 0;
  for (std::size_t size : sizes) total += size;
  std::printf("a whole two-player game%s: %zu updates, %zu bytes in all\n",
              game.finished ? "" : " (NOT FINISHED)", sizes.size(), total);
  if (!sizes.empty()) {
    std::printf("  median %zu, p90 %zu, largest %zu bytes; the screen as raw cells: %d bytes\n",
                sizes[sizes.size() / 2], sizes[sizes.size() * 9 / 10], sizes.back(),
                2 * torvak::kScreenCells);
  }
  return game.finished ? 0 : 1;
}
