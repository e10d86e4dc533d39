// Size of a saved game and the time to write one as a game does at every wait: encode, write a
// temporary file, fsync, rename over TORVAK.SAV, fsync the folder.
// Usage: saved_game_write [saves] [folder]   (default 2000 saves in a new folder under the
// current one, so that the disk measured is the one the game runs on)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "savegame/saved_game_codec.h"
#include "savegame/saved_game_file.h"

using namespace torvak;

namespace {

SavedGame gameAtAHold(int save) {
  SavedGame saved;
  GameState& game = saved.game;
  game.playerCount = 4;
  for (int player = 1; player <= 4; ++player)
    game.playerNames[player] = "Speler " + std::to_string(player);
  game.turnNumber = 1 + save % kTurns;
  game.currentPlayer = 1 + save % 4;
  game.throwNumber = 2;
  game.phase = TurnPhase::Holding;
  game.diceValues = {0, 1, 2, 3, 4, 5};
  saved.wait = GameWait::Hold;
  saved.random = {1, 2, 3, static_cast<std::uint64_t>(save)};
  saved.reseedCount = static_cast<std::uint64_t>(save);
  return saved;
}

double percentile(const std::vector<double>& sorted, double p) {
  const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  const int saves = argc > 1 ? std::atoi(argv[1]) : 2000;
  std::string folder = argc > 2 ? argv[2] : "";
  bool ownFolder = false;
  if (folder.empty()) {
    folder = (std::filesystem::current_path() / "torvak-save-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return 2;
    ownFolder = true;
  }
  const SavedGamePaths paths = savedGamePaths(folder);
  std::vector<double> millis;
  millis.reserve(static_cast<std::size_t>(saves));
  std::size_t size = 0;
  int failures = 0;
  for (int save = 0; save < saves; ++save) {
    const SavedGame saved = gameAtAHold(save);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::uint8_t> bytes = encodeSavedGame(saved);
    failures += writeSavedGameFile(paths, bytes) != 0;
    const auto end = std::chrono::steady_clock::now();
    millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    size = bytes.size();
  }
  std::sort(millis.begin(), millis.end());
  std::printf(
      "saved game: %zu bytes; %d saves in %s: median %.2f ms, p99 %.2f ms, max %.2f ms, "
      "failed %d\n",
      size, saves, folder.c_str(), percentile(millis, 0.5), percentile(millis, 0.99), millis.back(),
      failures);
  if (ownFolder) std::filesystem::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
