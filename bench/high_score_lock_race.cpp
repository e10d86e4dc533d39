// Two processes finish games into the same TORVAK.HS at the same time, each running the real
// load-enter-save path (updateHighScores) N times with distinct, rising scores, and count the
// entries that got lost. An entry is lost when, right after its own save, it is neither in the
// table nor pushed out by six higher scores. With --without-lock the same steps run without the
// lock, to show what it prevents.
// Usage: high_score_lock_race [saves per process] [--without-lock]

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/driver.h"
#include "high_score_properties.h"
#include "scores/high_score_file.h"

using namespace torvak;
using namespace torvak::figures;

namespace {

struct ChildReport {
  long lost = 0;
  long failedSaves = 0;
};

std::int32_t scoreOf(int child, int save) {
  return 2 * save + child;
}

std::string nameOf(int child, int save) {
  std::string name = "P";
  name += std::to_string(child);
  name += "-";
  name += std::to_string(save);
  return name;
}

// The same steps as updateHighScores, without its lock and without the display.
int unlockedLoadEnterSave(HeadlessProgram& rig) {
  Program& program = rig.program;
  const int fd = ::open(program.highScoreFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 1;
  OpenFile file(fd);
  HighScoreBytes bytes{};
  if (readHighScoreBytes(file, bytes) != 0) return 1;
  if (file.close() != 0) return 1;
  rig.highScores = decodeHighScores(bytes);
  enterGameResults(rig.highScores, finalScores(rig.game));
  return writeHighScoreBytes(program.highScoreFile, encodeHighScores(rig.highScores));
}

bool keptOrPushedOut(const HighScoreTable& table, const std::string& name, std::int32_t score) {
  int higher = 0;
  for (int k = 1; k <= kHighScoreEntries; ++k) {
    if (table.values[k] == score && table.names[k].starts_with(name)) return true;
    higher += table.values[k] > score;
  }
  return higher >= kHighScoreEntries;
}

ChildReport runChild(const std::filesystem::path& folder, int child, int saves, bool locked) {
  HeadlessProgram rig(onTitleScreen(folder));
  ChildReport report;
  for (int save = 1; save <= saves; ++save) {
    GameState& game = rig.game;
    game.playerCount = 1;
    game.playerNames[1] = nameOf(child, save);
    game.playerScore[1] = scoreOf(child, save);
    int failure;
    if (locked) {
      answerNextWait(rig);
      updateHighScores(rig.program, rig.highScores, finalScores(rig.game));
      failure = rig.program.frame.fileError;
    } else {
      failure = unlockedLoadEnterSave(rig);
    }
    if (failure != 0) {
      ++report.failedSaves;
      continue;
    }
    loadHighScores(rig.program, rig.highScores);
    if (!keptOrPushedOut(rig.highScores, game.playerNames[1], game.playerScore[1])) {
      ++report.lost;
    }
  }
  return report;
}

}  // namespace

int main(int argc, char** argv) {
  int saves = 1000;
  bool locked = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--without-lock") == 0) {
      locked = false;
    } else {
      saves = std::atoi(argv[i]);
    }
  }
  std::string folder = (std::filesystem::temp_directory_path() / "torvak-race-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 2;
  const std::filesystem::path file = std::filesystem::path(folder) / "TORVAK.HS";
  writeWholeFile(file, {});

  const auto start = std::chrono::steady_clock::now();
  int pipes[2][2];
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    if (pipe(pipes[child]) != 0) return 2;
    children[child] = fork();
    if (children[child] == 0) {
      const ChildReport report = runChild(folder, child, saves, locked);
      const ssize_t written = write(pipes[child][1], &report, sizeof report);
      _exit(written == sizeof report ? 0 : 3);
    }
  }
  ChildReport total;
  bool childFailed = false;
  for (int child = 0; child < 2; ++child) {
    ChildReport report;
    if (read(pipes[child][0], &report, sizeof report) != sizeof report) childFailed = true;
    int status = 0;
    waitpid(children[child], &status, 0);
    childFailed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    total.lost += report.lost;
    total.failedSaves += report.failedSaves;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // At the end the table must hold the six highest scores of both processes.
  const HighScoreTable finalTable = decodeHighScores(readWholeFile(file));
  long missingAtEnd = 0;
  for (int k = 1; k <= kHighScoreEntries; ++k) {
    const int rank = k - 1;  // scores 2*saves+1, 2*saves, 2*saves-1, ...
    const std::int32_t score = 2 * saves + 1 - rank;
    const int child = score % 2;
    const std::string name = nameOf(child, (score - child) / 2);
    missingAtEnd += !(finalTable.values[k] == score && finalTable.names[k].starts_with(name));
  }
  std::filesystem::remove_all(folder);

  std::printf(
      "lock race (%s): 2 processes x %d saves, %.1f s: entries lost %ld, "
      "missing from final top six %ld, failed saves %ld%s\n",
      locked ? "with lock" : "WITHOUT lock", saves, seconds, total.lost, missingAtEnd,
      total.failedSaves, childFailed ? ", a child process failed" : "");
  return (total.lost == 0 && missingAtEnd == 0 && total.failedSaves == 0 && !childFailed) ? 0 : 1;
}
