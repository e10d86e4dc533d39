// Whole games, each killed (SIGKILL) at random moments and resumed by the next program with menu
// choice 1, until it ends: every game's scores must be in TORVAK.HS exactly once. Kills are drawn
// in turn from the time a whole game takes and from the result-to-table window after the
// result's key (the score file's lock, the saved game becoming the entry, the table written, the
// entry removed), as the game played through once took them; a kill that comes after the program
// ended does not count. After each game the table must be the one that entering every finished
// game once, in turn, gives.
// Usage: saved_game_kill_soak [games] [folder]   (default 40 games, a new folder under the
// current one, so that the disk measured is the one the game runs on)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "scenarios/game_scenario.h"
#include "high_score_properties.h"
#include "scores/high_score_codec.h"
#include "scores/high_score_ranking.h"

using namespace torvak;
using namespace torvak::figures;
using testing::kEnter;
using testing::Scenario;
using testing::TemporaryDirectory;

namespace {

constexpr int kKillsPerGame = 4;
constexpr int kAlreadyEntered = 3;
constexpr int kLost = 4;

bool atResult(const Scenario& s) {
  return s.text(12, 37, 7) == "UITSLAG";
}

bool askingToResume(const Scenario& s) {
  return s.text(13, 21, 38) == "║  Opgeslagen spel hervatten? (J/N)  ║";
}

HighScoreTable tableIn(const std::filesystem::path& folder) {
  return decodeHighScores(readWholeFile(folder / "TORVAK.HS"));
}

std::string nameOf(int game) {
  std::string name = "G";
  name += std::to_string(game);
  return name;
}

// Choice 1, then the game found, or a new one when `mayStartAnew`, played with Enter (and without
// five equal dice) to its result; `atTheResult` is told there, before the key that enters the
// scores. Gives the score of the game's player; when no game is offered where one was saved
// before, -kAlreadyEntered if the table is `entered` (the one this game's scores give), else
// -kLost.
int playToTheEnd(const std::filesystem::path& folder, int game, int atTheResult, bool mayStartAnew,
                 const HighScoreTable* entered, std::chrono::microseconds* window = nullptr) {
  Scenario s({.seed = 1000 + static_cast<std::uint64_t>(game), .dataDirectory = folder});
  s.type("1");
  if (askingToResume(s)) {
    s.type("J");
  } else {
    // No game to go on with: its scores are in already, or it was killed before its first save.
    if (!mayStartAnew) {
      return entered != nullptr && sameTable(tableIn(folder), *entered) ? -kAlreadyEntered : -kLost;
    }
    s.type("1");
    s.type(nameOf(game));
    s.press(kEnter);
  }
  while (!atResult(s) && !s.finished()) {
    // A draw would wait for a key typed ahead; the same state always takes the same throw, so a
    // resumed game goes on as the one played through.
    if (testing::atThrowWait(s) || testing::atHoldWait(s)) testing::avoidFiveOfAKind(s);
    s.press(kEnter);
  }
  const int score = s.game().playerScore[1];
  if (atTheResult >= 0) {
    const char byte = 0;
    if (write(atTheResult, &byte, 1) != 1) return -1;
  }
  const auto start = std::chrono::steady_clock::now();
  s.press(kEnter);
  if (window != nullptr) {
    *window = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
  }
  return score;
}

struct Totals {
  int kills = 0;
  int killsAtTheResult = 0;
  int games = 0;
  int mismatches = 0;
  int lost = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 40;
  std::string folder = argc > 2 ? argv[2] : "";
  bool ownFolder = false;
  if (folder.empty()) {
    folder = (std::filesystem::current_path() / "torvak-soak-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return 2;
    ownFolder = true;
  }
  std::mt19937 random(2024);
  Totals totals;
  // As an empty file reads: names of 15 zero bytes.
  HighScoreTable expected = decodeHighScores({});
  for (int game = 1; game <= games; ++game) {
    // A fresh table every six games, so that every game's scores enter it.
    if (game % kHighScoreEntries == 1) {
      writeWholeFile(std::filesystem::path(folder) / "TORVAK.HS", {});
      expected = decodeHighScores({});
    }
    // The game played through once, in a folder of its own, for the score it must enter and the
    // times its kills are drawn from.
    int score;
    std::chrono::microseconds whole{}, window{};
    {
      TemporaryDirectory straight;
      writeWholeFile(straight.path() / "TORVAK.HS", {});
      const auto start = std::chrono::steady_clock::now();
      score = playToTheEnd(straight.path(), game, -1, true, nullptr, &window);
      whole = std::chrono::duration_cast<std::chrono::microseconds>(
          std::chrono::steady_clock::now() - start);
    }
    enterGameResults(expected, std::vector<PlayerScore>{{nameOf(game), score}});
    std::uniform_int_distribution<long> anywhere(0, whole.count());
    std::uniform_int_distribution<long> inWindow(0, window.count());

    // A game is started anew only while no program of it has left a saved game behind.
    bool everSaved = false;
    for (int kills = 0, attempt = 0;; ++attempt) {
      int atTheResult[2];
      if (pipe(atTheResult) != 0) return 2;
      const pid_t child = fork();
      if (child < 0) return 2;
      if (child == 0) {
        ::close(atTheResult[0]);
        const HighScoreTable entered = decodeHighScores(encodeHighScores(expected));
        const int played = playToTheEnd(folder, game, atTheResult[1], !everSaved, &entered);
        _exit(played < 0 ? -played : 0);
      }
      ::close(atTheResult[1]);
      const bool kill = kills < kKillsPerGame;
      const bool inTheWindow = attempt % 2 == 1;
      if (kill && inTheWindow) {
        char byte;
        if (read(atTheResult[0], &byte, 1) == 1) {
          everSaved = true;  // it waited for keys on the way
          usleep(static_cast<useconds_t>(inWindow(random)));
          ::kill(child, SIGKILL);
        }
      } else if (kill) {
        usleep(static_cast<useconds_t>(anywhere(random)));
        ::kill(child, SIGKILL);
      }
      ::close(atTheResult[0]);
      int status = 0;
      waitpid(child, &status, 0);
      const bool killed = WIFSIGNALED(status);
      kills += killed;
      totals.kills += killed;
      totals.killsAtTheResult += killed && inTheWindow;
      everSaved |= std::filesystem::exists(std::filesystem::path(folder) / "TORVAK.SAV");
      if (!killed) {
        if (WIFEXITED(status) && WEXITSTATUS(status) == kLost) {
          ++totals.lost;
          std::fprintf(stderr, "game %d: gone, neither offered nor entered\n", game);
        }
        break;
      }
    }
    ++totals.games;
    const HighScoreTable table = tableIn(folder);
    const HighScoreTable wanted = decodeHighScores(encodeHighScores(expected));
    if (table.names != wanted.names || table.values != wanted.values) {
      ++totals.mismatches;
      std::fprintf(stderr, "game %d: the table is not the one every game entered once gives:\n",
                   game);
      for (int k = 1; k <= kHighScoreEntries; ++k) {
        std::fprintf(stderr, "  %-15s %6d   wanted %-15s %6d\n", table.names[k].c_str(),
                     table.values[k], wanted.names[k].c_str(), wanted.values[k]);
      }
      expected = table;  // judge the next games on their own
    }
  }
  std::printf(
      "kill soak: %d games, %d kills (%d of them between the result's key and the table): %d "
      "games lost, "
      "%d tables that are not every game's scores once\n",
      totals.games, totals.kills, totals.killsAtTheResult, totals.lost, totals.mismatches);
  if (ownFolder) std::filesystem::remove_all(folder);
  return totals.mismatches == 0 && totals.lost == 0 ? 0 : 1;
}
