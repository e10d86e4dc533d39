// libFuzzer target: any bytes as TORVAK.SAV. Decoding never reads out of bounds; bytes it takes
// are the one encoding of their game, and that game can be drawn and played on from its wait.

#include <cstdlib>

#include "game/driver.h"
#include "game/redraw.h"
#include "savegame/saved_game_codec.h"
#include "support/direct_program.h"

using namespace torvak;
using namespace torvak::testing;

namespace {

void loadAndPlay(std::span<const std::uint8_t> bytes) {
  SavedGame saved;
  if (decodeSavedGame(bytes, saved) != SavedGameFault::None) return;
  const std::vector<std::uint8_t> again = encodeSavedGame(saved);
  if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();

  DirectProgram direct;
  direct.game = saved.game;
  direct.program.random.setState(saved.random);
  direct.program.reseedCount = saved.reseedCount;
  // Enter ends the wait (and a draw); the game then runs on to its next wait and stops there.
  direct.keys({characterKey(keycode::kEnter)});
  const bool stoppedAtAWait = direct.run([](Program& program, GameState& game) {
    redrawGame(program, game);
    HighScoreTable table;
    continueGame(program, game, table);
  });
  if (!stoppedAtAWait) std::abort();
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
