// libFuzzer target: any bytes as TORVAK.SAV. Decoding never reads out of bounds; bytes it takes
// are the one encoding of their game, and that game can be drawn and played on from its wait.

#include <cstdlib>

#include "app/app.h"
#include "console/headless/headless_front_end.h"
#include "frame/display_setup.h"
#include "game/driver.h"
#include "game/redraw.h"
#include "savegame/saved_game_codec.h"

using namespace torvak;

namespace {

// Stops the run where the game goes on without a key that can still come. The five-of-a-kind
// draw runs until Enter and never waits for a key, so a game that reaches a draw after the
// script has run out would otherwise draw, and sound, for ever.
class UntilTheKeysRunOut final : public FrontEnd {
 public:
  // Far more timed waits than any animation between two waits for a key takes.
  static constexpr int kMostWaitsWithoutKeys = 1000;

  explicit UntilTheKeysRunOut(HeadlessFrontEnd& inner) : inner_(inner) {}

  void present(const TextScreen& screen) override { inner_.present(screen); }
  void poll(KeyQueue& keys) override { inner_.poll(keys); }
  void waitForKey(KeyQueue& keys) override { inner_.waitForKey(keys); }
  void waitUntil(KeyQueue& keys, Cycles deadline) override {
    if (inner_.hasScheduledKeys()) {
      waitsWithoutKeys_ = 0;
    } else if (++waitsWithoutKeys_ > kMostWaitsWithoutKeys) {
      throw HeadlessStop{};
    }
    inner_.waitUntil(keys, deadline);
  }
  bool isMonochrome() const override { return inner_.isMonochrome(); }

 private:
  HeadlessFrontEnd& inner_;
  int waitsWithoutKeys_ = 0;
};

// The program as at start-up, its tones played to nowhere: nothing it does piles up.
struct Rig {
  Rig()
      : headless(clock, false),
        frontEnd(headless),
        console(frontEnd, clock),
        speaker(console, silence),
        // A folder that never exists (as Debian keeps it): a game that ends finds no score file,
        // as in a folder without one, and writes nothing.
        app(console, speaker, Options{.seed = 1}, "/nonexistent") {
    setUpDisplay(app.program);
  }

  VirtualClock clock;
  HeadlessFrontEnd headless;
  UntilTheKeysRunOut frontEnd;
  SilentAudio silence;
  Console console;
  Speaker speaker;
  App app;
};

void loadAndPlay(std::span<const std::uint8_t> bytes) {
  SavedGame saved;
  if (decodeSavedGame(bytes, saved) != SavedGameFault::None) return;
  const std::vector<std::uint8_t> again = encodeSavedGame(saved);
  if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();

  Rig rig;
  Program& program = rig.app.program;
  rig.app.game = saved.game;
  program.random.setState(saved.random);
  program.reseedCount = saved.reseedCount;
  // Enter ends the wait (and a draw); the game then runs on to its next wait and stops there.
  rig.headless.scheduleKey(characterKey(keycode::kEnter), rig.clock.now() + 1);
  try {
    redrawGame(program, rig.app.game);
    continueGame(program, rig.app.game, rig.app.highScores);
  } catch (const HeadlessStop&) {
    return;
  }
  std::abort();  // the game ended without waiting for a key
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  loadAndPlay(bytes);
  // The same bytes with a right checksum, so that the values behind it are tried too.
  if (size == kSavedGameBytes) {
    std::vector<std::uint8_t> sealed(bytes.begin(), bytes.end());
    const std::uint32_t checksum = savedGameChecksum(std::span(sealed).first(size - 4));
    for (int i = 0; i < 4; ++i)
      sealed[size - 4 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
    loadAndPlay(sealed);
  }
  return 0;
}
