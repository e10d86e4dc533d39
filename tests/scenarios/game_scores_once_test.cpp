// A finished game's scores go into TORVAK.HS exactly once, whatever ends the program or fails
// between the result's key and the table: the next program's menu choice 1 either finds them in
// the table, or offers the game again, to be finished once more. Never twice, never gone.

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "scenarios/resume_scenario.h"
#include "savegame/saved_game_fixtures.h"
#include "scores/high_score_codec.h"
#include "scores/high_score_ranking.h"

namespace torvak::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr uid_t kAnotherUser = 1;  // daemon: a user other than the player

// Ann and Bob at the last "Druk op een toets" of the game: one key to the result.
SavedGame beforeTheResult() {
  SavedGame saved;
  GameState& game = saved.game;
  game.playerCount = 2;
  game.playerNames[1] = "Ann";
  game.playerNames[2] = "Bob";
  game.turnNumber = kTurns;
  game.currentPlayer = 2;
  game.throwNumber = kThrowsPerTurn;
  game.phase = TurnPhase::Ending;
  game.diceValues = {0, 3, 1, 4, 1, 5};
  game.cardsCompleted[1] = 2;
  strike(game, 1, {5, 9, 14, 22, 30});
  game.cardsCompleted[2] = 1;
  strike(game, 2, {6, 7, 8, 19});
  saved.wait = GameWait::EndOfTurn;
  saved.random = {11, 22, 33, 44};
  saved.reseedCount = 100;
  return saved;
}

const SavedGame kGame = beforeTheResult();
const int kAnnScore = kGame.game.playerScore[1];
const int kBobScore = kGame.game.playerScore[2];

HighScoreTable keptTable() {
  HighScoreTable table;
  table.names[1] = "Cor";
  table.values[1] = 100;
  table.names[2] = "Dirk";
  table.values[2] = 50;
  return table;
}

std::vector<std::uint8_t> bytesOf(const HighScoreTable& table) {
  const HighScoreBytes bytes = encodeHighScores(table);
  return {bytes.begin(), bytes.end()};
}

// A data folder with the kept table and the game one key before its result.
void prepare(const fs::path& folder) {
  putFile(folder / "TORVAK.HS", bytesOf(keptTable()));
  putFile(savedGameFile(folder), encodeSavedGame(kGame));
}

// How often the table holds `name` with `score`.
int timesIn(const fs::path& scoreFile, const std::string& name, int score) {
  const HighScoreTable table = decodeHighScores(fileBytes(scoreFile));
  int times = 0;
  for (int k = 1; k <= kHighScoreEntries; ++k) {
    times += table.names[k].starts_with(name) && table.values[k] == score;
  }
  return times;
}

::testing::AssertionResult tableHoldsTheGame(const fs::path& folder, int times) {
  const int ann = timesIn(folder / "TORVAK.HS", "Ann", kAnnScore);
  const int bob = timesIn(folder / "TORVAK.HS", "Bob", kBobScore);
  const int cor = timesIn(folder / "TORVAK.HS", "Cor", 100);
  if (ann == times && bob == times && cor == 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "Ann " << ann << " times, Bob " << bob << " times, Cor "
                                       << cor << " times; wanted the game " << times << " times";
}

bool atResult(const Scenario& s) {
  return s.text(12, 37, 7) == "UITSLAG";
}
bool showsTable(const Scenario& s) {
  return s.text(12, 33, 14) == "HOOGSTE SCORES";
}
bool showsDiskError(const Scenario& s) {
  return s.text(14, 26, 29).starts_with("║") &&
         s.text(16, 26, 29) == "║    (Druk op een toets)    ║";
}

// Resumes the game found and takes it to its result screen.
void toTheResult(Scenario& s) {
  s.type("1");
  ASSERT_TRUE(askingToResume(s)) << s.dump();
  s.type("J");
  ASSERT_TRUE(atEndOfTurn(s)) << s.dump();
  s.press(kEnter);
  ASSERT_TRUE(atResult(s)) << s.dump();
}

enum class Afterwards { EnteredAtChoiceOne, Resumable };

// A restart and menu choice 1 after the interrupted entry: the scores are in the table once and
// the game is gone, or they are not in and the game is offered, and finishing it enters them.
void expectOnceOrResumable(const fs::path& folder, Afterwards expected) {
  Scenario s(inFolder(folder));
  s.type("1");
  if (askingToResume(s)) {
    EXPECT_EQ(expected, Afterwards::Resumable);
    EXPECT_TRUE(tableHoldsTheGame(folder, 0));
    s.type("J");
    ASSERT_TRUE(atEndOfTurn(s)) << s.dump();
    s.press(kEnter);
    ASSERT_TRUE(atResult(s)) << s.dump();
    s.press(kEnter);
    EXPECT_TRUE(showsTable(s)) << s.dump();
  } else {
    EXPECT_EQ(expected, Afterwards::EnteredAtChoiceOne);
    EXPECT_EQ(s.text(20, 30, 23), "Kies het aantal spelers") << s.dump();
  }
  EXPECT_TRUE(tableHoldsTheGame(folder, 1));
  EXPECT_FALSE(fs::exists(savedGameFile(folder)));
}

// Ends the program (as a kill would, with nothing after it run) at the `count`-th file it hands
// back after the result's key, or at the refresh of the score file.
struct Kill {
  int atHandBack = 0;  // 0: not at a hand-back
  bool atScoreRefresh = false;
};

void arm(Scenario& s, const Kill& kill) {
  auto handBacks = std::make_shared<int>(0);
  s.program().storageSync.afterWrite = [handBacks, kill](const fs::path&) {
    if (++*handBacks == kill.atHandBack) throw HeadlessStop{};
  };
  if (kill.atScoreRefresh) {
    s.program().storageSync.beforeRead = [](const fs::path& file) {
      if (file.filename() == "TORVAK.HS") throw HeadlessStop{};
    };
  }
}

TEST(ScoresOnce, AProgramEndedBetweenTheResultsKeyAndTheTableLeavesTheScoresOnceOrTheGame) {
  struct Case {
    const char* what;
    Kill kill;
    Afterwards afterwards;
  };
  const Case cases[] = {
      {"ended holding the score file's lock, before anything is written",
       {.atScoreRefresh = true},
       Afterwards::Resumable},
      {"ended after the first file written (the entry to be made)",
       {.atHandBack = 1},
       Afterwards::EnteredAtChoiceOne},
      {"ended after the score file was written", {.atHandBack = 2}, Afterwards::EnteredAtChoiceOne},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    prepare(folder.path());
    {
      Scenario s(inFolder(folder.path()));
      toTheResult(s);
      arm(s, c.kill);
      s.press(kEnter);
      EXPECT_TRUE(s.finished());
    }
    EXPECT_TRUE(fs::exists(savedGameFile(folder.path())));
    expectOnceOrResumable(folder.path(), c.afterwards);
  }
}

// Another process that holds TORVAK.HS's lock from its construction for `holdFor`, or until the
// object goes.
class LockHolder {
 public:
  LockHolder(const fs::path& path, std::chrono::milliseconds holdFor) {
    int held[2];
    if (pipe(held) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      ::close(held[0]);
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(1);
      const char byte = 0;
      if (write(held[1], &byte, 1) != 1) _exit(1);
      std::this_thread::sleep_for(holdFor);
      _exit(0);
    }
    ::close(held[1]);
    char byte;
    holding_ = pid_ > 0 && read(held[0], &byte, 1) == 1;
    ::close(held[0]);
  }
  ~LockHolder() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool holding() const { return holding_; }

 private:
  pid_t pid_ = -1;
  bool holding_ = false;
};

TEST(ScoresOnce, AScoreFileLockedPastTheTimeLimitLeavesTheGameToBeFinishedAgain) {
  TemporaryDirectory folder;
  prepare(folder.path());
  {
    Scenario s(inFolder(folder.path()));
    toTheResult(s);
    const LockHolder otherGame(folder.path() / "TORVAK.HS", std::chrono::seconds(30));
    ASSERT_TRUE(otherGame.holding());
    s.press(kEnter);
    EXPECT_EQ(s.text(14, 26, 29), "║         Disk fout         ║");
    EXPECT_EQ(fileBytes(folder.path() / "TORVAK.HS"), bytesOf(keptTable()));
    EXPECT_EQ(fileBytes(savedGameFile(folder.path())), encodeSavedGame(kGame));
  }
  expectOnceOrResumable(folder.path(), Afterwards::Resumable);
}

TEST(ScoresOnce, AScoreFileLockedForAMomentGetsTheScoresWhenItIsLetGo) {
  TemporaryDirectory folder;
  prepare(folder.path());
  {
    Scenario s(inFolder(folder.path()));
    toTheResult(s);
    const LockHolder otherGame(folder.path() / "TORVAK.HS", std::chrono::milliseconds(300));
    ASSERT_TRUE(otherGame.holding());
    s.press(kEnter);
    EXPECT_TRUE(showsTable(s)) << s.dump();
  }
  EXPECT_TRUE(tableHoldsTheGame(folder.path(), 1));
  expectOnceOrResumable(folder.path(), Afterwards::EnteredAtChoiceOne);
}

TEST(ScoresOnce, AScoreWriteThatFailsShowsTheDiskErrorAndPutsTheGameBack) {
  TemporaryDirectory folder;
  prepare(folder.path());
  const std::vector<std::uint8_t> other(114, 'v');
  {
    Scenario s(inFolder(folder.path()));
    toTheResult(s);
    // TORVAK.HS is replaced by another file between its load and its write, which is then
    // refused: the file written is never one that was not read under the lock.
    bool swapped = false;
    s.program().storageSync.afterWrite = [&](const fs::path& file) {
      if (file.filename() != "TORVAK.SAV" || std::exchange(swapped, true)) return;
      putFile(folder.path() / "other", other);
      fs::rename(folder.path() / "other", folder.path() / "TORVAK.HS");
    };
    s.press(kEnter);
    EXPECT_TRUE(showsDiskError(s)) << s.dump();
    EXPECT_FALSE(showsTable(s));
  }
  EXPECT_EQ(fileBytes(folder.path() / "TORVAK.HS"), other);
  EXPECT_EQ(fileBytes(savedGameFile(folder.path())), encodeSavedGame(kGame));
  putFile(folder.path() / "TORVAK.HS", bytesOf(keptTable()));
  expectOnceOrResumable(folder.path(), Afterwards::Resumable);
}

// Runs `body` in a child process as `uid` (with the group nobody), so that the folder's and
// files' permissions hold even when the tests run as root. The child's exit code; nothing when
// this process cannot become another user.
std::optional<int> exitCodeAsUser(uid_t uid, const std::function<int()>& body) {
  if (geteuid() != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
        setresuid(uid, uid, uid) != 0) {
      _exit(255);
    }
    _exit(body());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  if (WEXITSTATUS(status) == 255) return std::nullopt;
  return WEXITSTATUS(status);
}

// What the player sees at choice 1 and after, coded for a child's exit status.
enum Seen {
  kOffered = 1,
  kNewGameAsked = 2,
  kDiskErrorAtTheEnd = 3,
  kOtherScreen = 10,
};

int choiceOneAsAnotherUser(const fs::path& folder) {
  Scenario s(inFolder(folder));
  s.type("1");
  if (askingToResume(s)) return kOffered;
  return s.text(20, 30, 23) == "Kies het aantal spelers" ? kNewGameAsked : kOtherScreen;
}

TEST(ScoresOnce, AFolderWhereTheSavedGameCannotBeReplacedNeverEntersItsScoresTwice) {
  TemporaryDirectory folder;
  prepare(folder.path());
  // The player may write TORVAK.HS, but neither add nor remove anything in the folder.
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
  fs::permissions(folder.path() / "TORVAK.HS", fs::perms::all & ~fs::perms::owner_exec &
                                                   ~fs::perms::group_exec &
                                                   ~fs::perms::others_exec);
  for (int again = 0; again < 3; ++again) {
    const auto seen =
        exitCodeAsUser(kNobody, [&] { return choiceOneAsAnotherUser(folder.path()); });
    if (!seen) GTEST_SKIP() << "cannot act as another user here";
    EXPECT_EQ(*seen, kNewGameAsked);
  }
  EXPECT_TRUE(tableHoldsTheGame(folder.path(), 0));
  EXPECT_EQ(fileBytes(savedGameFile(folder.path())), encodeSavedGame(kGame));
  // Once the folder may be written again, the game is there to be finished, once.
  fs::permissions(folder.path(), fs::perms::owner_all);
  expectOnceOrResumable(folder.path(), Afterwards::Resumable);
}

TEST(ScoresOnce, AGameEndingWhereItsSavedGameCanNoLongerBeReplacedIsNotEntered) {
  TemporaryDirectory folder;
  prepare(folder.path());
  fs::permissions(folder.path() / "TORVAK.HS", fs::perms::all);
  ASSERT_EQ(chown(folder.path().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chown(savedGameFile(folder.path()).c_str(), kNobody, kNobody), 0);
  const auto seen = exitCodeAsUser(kNobody, [&] {
    Scenario s(inFolder(folder.path()));
    toTheResult(s);
    // The folder is made read-only under the game, as a disk that goes read-only would.
    if (chmod(folder.path().c_str(), 0555) != 0) return kOtherScreen;
    s.press(kEnter);
    if (s.text(14, 26, 29) != "║   Disk schrijfbeveiligd   ║") return kOtherScreen;
    return kDiskErrorAtTheEnd;
  });
  if (!seen) GTEST_SKIP() << "cannot act as another user here";
  EXPECT_EQ(*seen, kDiskErrorAtTheEnd);
  EXPECT_TRUE(tableHoldsTheGame(folder.path(), 0));
  EXPECT_EQ(fileBytes(savedGameFile(folder.path())), encodeSavedGame(kGame));
  fs::permissions(folder.path(), fs::perms::all);
  expectOnceOrResumable(folder.path(), Afterwards::Resumable);
}

// A folder anyone may add to, with the sticky bit: each removes and replaces only his own files.
void makeShared(const fs::path& folder) {
  fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(folder / "TORVAK.HS", fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::group_write |
                                            fs::perms::others_read | fs::perms::others_write);
  ASSERT_EQ(chown(savedGameFile(folder).c_str(), kAnotherUser, kAnotherUser), 0);
}

TEST(ScoresOnce, ASecondUserInASharedFolderIsNotOfferedTheFirstUsersGame) {
  TemporaryDirectory folder;
  prepare(folder.path());
  makeShared(folder.path());
  for (int again = 0; again < 2; ++again) {
    const auto seen =
        exitCodeAsUser(kNobody, [&] { return choiceOneAsAnotherUser(folder.path()); });
    if (!seen) GTEST_SKIP() << "cannot act as another user here";
    EXPECT_EQ(*seen, kNewGameAsked);
  }
  EXPECT_EQ(fileBytes(savedGameFile(folder.path())), encodeSavedGame(kGame));
  EXPECT_TRUE(tableHoldsTheGame(folder.path(), 0));
  // The first user is offered his game still.
  ASSERT_EQ(exitCodeAsUser(kAnotherUser,
                           [&] {
                             Scenario s(inFolder(folder.path()));
                             s.type("1");
                             return askingToResume(s) ? kOffered : kOtherScreen;
                           }),
            kOffered);
}

TEST(ScoresOnce, AnotherUsersScoresOnTheirWayInAreLeftToHim) {
  TemporaryDirectory folder;
  prepare(folder.path());
  // The first user's program ended after the entry was made and before the table was written.
  {
    Scenario s(inFolder(folder.path()));
    toTheResult(s);
    arm(s, {.atHandBack = 1});
    s.press(kEnter);
  }
  makeShared(folder.path());
  const auto entry = fileBytes(savedGameFile(folder.path()));
  const auto seen = exitCodeAsUser(kNobody, [&] { return choiceOneAsAnotherUser(folder.path()); });
  if (!seen) GTEST_SKIP() << "cannot act as another user here";
  EXPECT_EQ(*seen, kNewGameAsked);
  EXPECT_TRUE(tableHoldsTheGame(folder.path(), 0));
  EXPECT_EQ(fileBytes(savedGameFile(folder.path())), entry);
  // His own next choice 1 enters them.
  ASSERT_EQ(exitCodeAsUser(kAnotherUser, [&] { return choiceOneAsAnotherUser(folder.path()); }),
            kNewGameAsked);
  EXPECT_TRUE(tableHoldsTheGame(folder.path(), 1));
  EXPECT_FALSE(fs::exists(savedGameFile(folder.path())));
}

TEST(ScoresOnce, ScoresOnTheirWayInWhileAnotherGameEndedMeanwhileGoInOnce) {
  struct Case {
    const char* what;
    int handBack;  // where the first program ended
  };
  for (const Case c : {Case{"before the table was written", 1}, Case{"after it", 2}}) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    prepare(folder.path());
    {
      Scenario s(inFolder(folder.path()));
      toTheResult(s);
      arm(s, {.atHandBack = c.handBack});
      s.press(kEnter);
    }
    // A game of a second program in the folder enters its scores meanwhile.
    HighScoreTable table = decodeHighScores(fileBytes(folder.path() / "TORVAK.HS"));
    enterGameResults(table, std::vector<PlayerScore>{{"Zoe", 70}, {"Yul", 1}});
    putFile(folder.path() / "TORVAK.HS", bytesOf(table));
    expectOnceOrResumable(folder.path(), Afterwards::EnteredAtChoiceOne);
    EXPECT_EQ(timesIn(folder.path() / "TORVAK.HS", "Zoe", 70), 1);
  }
}

}  // namespace
}  // namespace torvak::testing
