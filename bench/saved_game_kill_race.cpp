// A program killed (SIGKILL) at a random moment while it saves a game over and over must leave
// TORVAK.SAV whole: the game of one of its saves, never torn bytes. Each round a child saves
// games numbered on from the last one found, the parent kills it after a random 0-20 ms and
// reads the file back.
// Usage: saved_game_kill_race [rounds] [folder]   (default 300 rounds, a new folder under the
// current one)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "savegame/saved_game_codec.h"
#include "savegame/saved_game_file.h"

using namespace torvak;

namespace {

SavedGame numbered(std::uint64_t number) {
  SavedGame saved;
  saved.game.playerNames[1] = "Ann";
  saved.game.phase = TurnPhase::Throwing;
  saved.game.turnNumber = 1 + static_cast<int>(number % kTurns);
  saved.random = {number + 1, 2, 3, 4};
  saved.reseedCount = number;
  return saved;
}

[[noreturn]] void saveForever(const SavedGamePaths& paths, std::uint64_t from) {
  for (std::uint64_t number = from;; ++number) {
    if (writeSavedGameFile(paths, encodeSavedGame(numbered(number))) != 0) _exit(3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
  std::string folder = argc > 2 ? argv[2] : "";
  bool ownFolder = false;
  if (folder.empty()) {
    folder = (std::filesystem::current_path() / "torvak-kill-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return 2;
    ownFolder = true;
  }
  const SavedGamePaths paths = savedGamePaths(folder);
  if (writeSavedGameFile(paths, encodeSavedGame(numbered(0))) != 0) return 2;

  std::mt19937 random(12345);
  std::uniform_int_distribution<int> waitMicroseconds(0, 20000);
  std::uint64_t last = 0;
  int torn = 0, missing = 0, backwards = 0, killedMidWrite = 0;
  for (int round = 0; round < rounds; ++round) {
    const pid_t child = fork();
    if (child < 0) return 2;  // and never kill(-1)
    if (child == 0) saveForever(paths, last + 1);
    usleep(static_cast<useconds_t>(waitMicroseconds(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    killedMidWrite += std::filesystem::exists(paths.temporary);
    std::vector<std::uint8_t> bytes;
    if (readSavedGameFile(paths.file, kSavedGameBytes, bytes) != SavedGameRead::Read) {
      ++missing;
      continue;
    }
    SavedGame saved;
    if (decodeSavedGame(bytes, saved) != SavedGameFault::None) {
      ++torn;
      continue;
    }
    if (saved.reseedCount < last) ++backwards;
    last = saved.reseedCount;
  }
  std::printf(
      "kill race: %d kills during saves (%d with a temporary file left), %llu saves in all: "
      "torn %d, missing %d, older than the last seen %d\n",
      rounds, killedMidWrite, static_cast<unsigned long long>(last), torn, missing, backwards);
  if (ownFolder) std::filesystem::remove_all(folder);
  return torn == 0 && missing == 0 && backwards == 0 ? 0 : 1;
}
