// Loads, shows and (every 100th time) updates random high-score files of 0 to 300 bytes and
// checks each result against the codec. Usage: high_score_loader_property [files] [seed]
// Run it from the asan build as well: any sanitizer report ends the run.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "high_score_properties.h"

using namespace torvak;
using namespace torvak::figures;

namespace {

std::vector<std::uint8_t> randomFile(std::mt19937_64& random) {
  // Mostly uniform lengths, with the lengths around a full table made more likely.
  std::size_t length = std::uniform_int_distribution<std::size_t>(0, 300)(random);
  if (random() % 4 == 0) length = 110 + random() % 10;
  std::vector<std::uint8_t> bytes(length);
  for (auto& byte : bytes) {
    const auto draw = random() % 8;
    byte = draw == 0 ? 0 : draw == 1 ? 0xFF : draw == 2 ? ' ' : static_cast<std::uint8_t>(random());
  }
  return bytes;
}

GameState randomGame(std::mt19937_64& random) {
  GameState game;
  game.playerCount = 1 + static_cast<int>(random() % kMaxPlayers);
  for (int p = 1; p <= game.playerCount; ++p) {
    game.playerNames[p] = std::string(random() % 16, static_cast<char>('A' + p));
    game.playerScore[p] = static_cast<int>(random() % 7501);
  }
  return game;
}

}  // namespace

int main(int argc, char** argv) {
  const long files = argc > 1 ? std::atol(argv[1]) : 100'000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261217;
  std::string folder = (std::filesystem::temp_directory_path() / "torvak-hs-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 2;

  std::mt19937_64 random(seed);
  HeadlessProgram rig(onTitleScreen(folder));
  long loads = 0, updates = 0, failures = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < files; ++i) {
    const std::vector<std::uint8_t> bytes = randomFile(random);
    writeWholeFile(rig.program.highScoreFile, bytes);
    std::string failure = checkLoadAndDisplay(rig, bytes);
    ++loads;
    if (failure.empty() && i % 100 == 0) {
      failure = checkUpdate(rig, bytes, randomGame(random));
      ++updates;
    }
    if (!failure.empty()) {
      if (++failures <= 10)
        std::printf("file %ld (%zu bytes): %s\n", i, bytes.size(), failure.c_str());
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::filesystem::remove_all(folder);
  std::printf("random files: %ld loaded and shown, %ld updated, %ld failures (seed %llu, %.1f s)\n",
              loads, updates, failures, static_cast<unsigned long long>(seed), seconds);
  return failures == 0 ? 0 : 1;
}
