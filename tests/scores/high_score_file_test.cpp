/*
 * Runs the loading and saving of the score table against real files in temporary folders: odd
 * lengths and contents, symbolic links, locks held elsewhere, and files swapped or removed between
 * opening and writing. Most tests go through loadHighScores and updateHighScores in a HighScoreRig
 * and look at frame.fileError, the screen and the file left behind. Others call
 * openLockedForReading, readHighScoreBytes and writeHighScoreBytes directly, which return 0 or an
 * error number. Expected contents come from the codec and enterGameResults, so the tests here lean
 * on those two being right.
 */
#include "scores/high_score_file.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "files/temporary_directory.h"
#include "frame/direct_frame.h"
#include "frame/message_boxes.h"
#include "scores/high_score_codec.h"
#include "scores/high_score_ranking.h"
#include "scores/high_scores.h"

namespace torvak::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void writeFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A path that cannot be opened gives the same empty result as an empty file, so absence has to be
// checked with fs::exists.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes fileOf(const HighScoreTable& table) {
  const HighScoreBytes bytes = encodeHighScores(table);
  return Bytes(bytes.begin(), bytes.end());
}

// Fills the entries from 1 upwards in the order given. The caller must pass at most
// kHighScoreEntries pairs; the count is not checked.
HighScoreTable tableOf(std::initializer_list<std::pair<std::string, std::int32_t>> entries) {
  HighScoreTable table;
  int k = 1;
  for (const auto& [name, value] : entries) {
    table.names[k] = name;
    table.values[k++] = value;
  }
  return table;
}

// All six entries are taken, from high to low. Of the two-player results below, 275 lies between
// the first two scores and 0 lies under the last.
const HighScoreTable kKeptTable = tableOf(
    {{"Anneke", 300}, {"Bram", 250}, {"Cor", 200}, {"Dirk", 150}, {"Els", 100}, {"Fien", 50}});

// The frame with the high-score table, as menu choice 3 and the end of a game use them.
struct HighScoreRig : DirectFrame {
  using DirectFrame::DirectFrame;
  HighScoreTable highScores;
};

// The results of a game of two players.
const std::vector<PlayerScore> kTwoPlayerResults = {{"Marieke", 275}, {"Bob", 0}};

// What a case should lead to: no error, the "not found" number, or some other error that is
// neither "not found" nor "permission denied".
enum class Outcome { Stored, NotFound, OtherDiskFailure };

struct FileCondition {
  const char* what;
  // Gets the path of the score file in a new, empty folder and puts there whatever the case needs.
  std::function<void(const fs::path&)> make;
  Outcome outcome;
};

const FileCondition kFileConditions[] = {
    {"missing", [](const fs::path&) {}, Outcome::NotFound},
    {"empty", [](const fs::path& p) { writeFile(p, {}); }, Outcome::Stored},
    {"50 bytes",
     [](const fs::path& p) {
       Bytes bytes = fileOf(kKeptTable);
       // The cut falls in record 3: 2 * 19 = 38, so 12 bytes of Cor's name stay and the score 200
       // is lost and reads as 0.
       bytes.resize(50);
       writeFile(p, bytes);
     },
     Outcome::Stored},
    {"exactly 114 bytes", [](const fs::path& p) { writeFile(p, fileOf(kKeptTable)); },
     Outcome::Stored},
    {"longer than 114 bytes",
     [](const fs::path& p) {
       Bytes bytes = fileOf(kKeptTable);
       // 86 bytes falling from 255 to 170 make the file 200 long. They all differ, so a tail that
       // is shifted or partly lost shows in the comparison.
       for (int i = 0; i < 86; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
       writeFile(p, bytes);
     },
     Outcome::Stored},
    {"names with bytes 0, 7, 27 and 255",
     [](const fs::path& p) {
       // The names hold bells and escape sequences that a terminal would act on. They must reach
       // the file and the screen cells as plain bytes. The length 3 is needed because the literal
       // starts with a zero byte.
       writeFile(p, fileOf(tableOf({{std::string("\0\0\0", 3), 900},
                                    {"\a\a\a bel", 800},
                                    {"\x1B[2J\x1B]0;x\a", 700},
                                    {std::string(15, '\xFF'), 600},
                                    {"", 500},
                                    {"", 400}})));
     },
     Outcome::Stored},
    {"scores 0, negative and the extremes",
     [](const fs::path& p) {
       writeFile(p, fileOf(tableOf({{"Max", INT_MAX},
                                    {"Nul", 0},
                                    {"Min1", -1},
                                    {"Min2", -2},
                                    {"Min3", -123456789},
                                    {"Min", INT_MIN}})));
     },
     Outcome::Stored},
    {"a folder named TORVAK.HS", [](const fs::path& p) { fs::create_directory(p); },
     Outcome::OtherDiskFailure},
};

void expectErrorOutcome(int fileError, Outcome outcome, const char* what) {
  switch (outcome) {
    case Outcome::Stored:
      EXPECT_EQ(fileError, 0) << what;
      break;
    case Outcome::NotFound:
      EXPECT_EQ(fileError, error::kFileNotFound) << what;
      break;
    case Outcome::OtherDiskFailure:
      // No exact number is demanded for this outcome: any error passes except the two that have a
      // message of their own.
      EXPECT_NE(fileError, 0) << what;
      EXPECT_NE(fileError, error::kFileNotFound) << what;
      EXPECT_NE(fileError, error::kPermissionDenied) << what;
      break;
  }
}

// Meant for the failing outcomes only; Stored would get the general disk error line as well.
std::string boxLine(Outcome outcome) {
  return outcome == Outcome::NotFound ? "║   Bestand niet gevonden   ║"
                                      : "║         Disk fout         ║";
}

TEST(HighScoreFile, EveryFileConditionLoadsAndSavesOrReportsItsFailure) {
  for (const FileCondition& c : kFileConditions) {
    TemporaryDirectory dir;
    const fs::path file = dir.path() / "TORVAK.HS";
    c.make(file);
    const bool wasRegularFile = fs::is_regular_file(file);
    // Taken before the program touches the file, since everything expected later is worked out
    // from it. A missing file and a folder both count as no bytes.
    const Bytes before = wasRegularFile ? readFile(file) : Bytes{};
    // A table that no file holds: if it is still there after a failed load, the load left the
    // caller's table alone.
    const HighScoreTable sentinel = tableOf({{"earlier", 1}});

    // Menu choice 3.
    {
      // This rig ends with its block, so the save below starts with a new frame and no error left
      // from the load.
      HighScoreRig rig({.titleScreen = true, .dataDirectory = dir.path()});
      rig.highScores = sentinel;
      loadHighScores(rig.program, rig.highScores);
      expectErrorOutcome(rig.program.frame.fileError, c.outcome, c.what);
      EXPECT_EQ(rig.program.frame.lastErrorCode, rig.program.frame.fileError) << c.what;
      const HighScoreTable expected =
          c.outcome == Outcome::Stored ? decodeHighScores(before) : sentinel;
      EXPECT_EQ(rig.highScores.names, expected.names) << c.what;
      EXPECT_EQ(rig.highScores.values, expected.values) << c.what;
    }

    // The end of a game.
    HighScoreRig rig({.titleScreen = true, .dataDirectory = dir.path()});
    EXPECT_TRUE(rig.run([&](Program& p) {
      // This rig's table starts out empty, yet the result must hold the file's entries together
      // with the new ones: the update takes its table from the file and not from memory.
      updateHighScores(p, rig.highScores, kTwoPlayerResults);
    })) << c.what;
    expectErrorOutcome(rig.program.frame.fileError, c.outcome, c.what);
    if (c.outcome == Outcome::Stored) {
      HighScoreTable expected = decodeHighScores(before);
      enterGameResults(expected, kTwoPlayerResults);
      Bytes after = fileOf(expected);
      // Saving replaces the first 114 bytes and no more. A file of 200 bytes keeps bytes 114 to
      // 199, while a shorter one grows to 114.
      if (before.size() > after.size())
        after.insert(after.end(), before.begin() + 114, before.end());
      EXPECT_EQ(readFile(file), after) << c.what;
      EXPECT_EQ(rig.text(12, 33, 14), "HOOGSTE SCORES") << c.what;
      for (int k = 1; k <= kHighScoreEntries; ++k) {
        const std::string& name = expected.names[k];
        // Compared cell by cell, so that bytes such as 0, 7 and 27 are checked exactly. Entry k
        // stands in row 13 + k, with its name from column 30.
        for (std::size_t i = 0; i < name.size(); ++i) {
          EXPECT_EQ(rig.console.screenChar(13 + k, 30 + static_cast<int>(i)),
                    static_cast<std::uint8_t>(name[i]))
              << c.what << ", entry " << k;
        }
      }
    } else {
      EXPECT_EQ(rig.text(14, 26, 29), boxLine(c.outcome)) << c.what;
      EXPECT_NE(rig.text(12, 33, 14), "HOOGSTE SCORES") << c.what;
      // A failed save leaves things as they were: a missing file is not created, and a folder
      // stays a folder with nothing put in it.
      EXPECT_EQ(fs::exists(file), c.outcome != Outcome::NotFound) << c.what;
      EXPECT_FALSE(fs::is_regular_file(file)) << c.what;
      if (fs::is_directory(file)) {
        EXPECT_TRUE(fs::is_empty(file)) << c.what;
      }
    }
  }
}

TEST(HighScoreFile, EmptyFileIsRewrittenToSixRecordsEvenWhenNoScoreEnters) {
  TemporaryDirectory dir;
  writeFile(dir.path() / "TORVAK.HS", {});
  HighScoreRig rig({.titleScreen = true, .dataDirectory = dir.path()});
  std::vector<PlayerScore> results;
  for (int p = 1; p <= 3; ++p) results.push_back({"Speler " + std::to_string(p), 0});
  rig.run([&](Program& p) { updateHighScores(p, rig.highScores, results); });
  EXPECT_EQ(rig.program.frame.fileError, 0);
  // An empty file decodes to names of zero bytes and scores of 0. Results of 0 do not displace
  // those entries, so six all-zero records are written.
  EXPECT_EQ(readFile(dir.path() / "TORVAK.HS"), Bytes(114, 0));
  // The fifteen zero bytes of the name read as spaces here.
  EXPECT_EQ(rig.text(19, 25, 29), " 6.  " + std::string(15, ' ') + "        0");
}

// Runs `body` in a child process that cannot write a read-only file even when the tests run as
// root. Gives the child's exit code, or nothing when the privileges could not be given up.
std::optional<int> exitCodeInUnprivilegedChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    constexpr int kNobody = 65534;
    // The order matters: groups and group id go first, because once setuid has succeeded the
    // process may no longer change them.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      // 255 is kept for this case, so `body` must not return it. An exit code holds only 8 bits,
      // so results have to lie between 0 and 254.
      _exit(255);
    }
    // _exit skips the exit handlers and buffered output copied from the parent. Expectations that
    // fail in the child do not reach the parent's test; the exit code is all that comes back.
    _exit(body());
  }
  int status = 0;
  // A failed fork or a child ended by a signal gives -1, which no exit code can equal, so the
  // caller's comparison fails instead of the test being skipped.
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  if (WEXITSTATUS(status) == 255) return std::nullopt;
  return WEXITSTATUS(status);
}

TEST(HighScoreFile, ReadOnlyFileShowsItsTableButRefusesTheSaveWith70) {
  TemporaryDirectory dir;
  const fs::path file = dir.path() / "TORVAK.HS";
  writeFile(file, fileOf(kKeptTable));
  // The child may run as another user, who needs to get into the folder for the file's own mode to
  // be what decides.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read |
                                  fs::perms::others_exec | fs::perms::group_read |
                                  fs::perms::group_exec);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Codes for trouble inside the child, chosen apart from kPermissionDenied and from the 255 that
  // the helper keeps for itself.
  constexpr int kLoadFailed = 100, kWrongScreen = 101;
  const std::optional<int> fileError = exitCodeInUnprivilegedChild([&] {
    HighScoreRig rig({.titleScreen = true, .dataDirectory = dir.path()});
    loadHighScores(rig.program, rig.highScores);
    if (rig.program.frame.fileError != 0) return kLoadFailed;
    rig.run([&](Program& p) { updateHighScores(p, rig.highScores, kTwoPlayerResults); });
    if (rig.text(14, 26, 29) != "║   Disk schrijfbeveiligd   ║") return kWrongScreen;
    return rig.program.frame.fileError;
  });
  if (!fileError) GTEST_SKIP() << "cannot give up root's right to write any file here";
  EXPECT_EQ(*fileError, error::kPermissionDenied);
  EXPECT_EQ(readFile(file), fileOf(kKeptTable));
}

// Score files reached through symbolic links. `scores` is a file in another folder: the player's
// own score file, or the file an attacker wants overwritten.
struct LinkCase {
  const char* what;
  // `scores` already exists when this is called. The function has to leave a link named TORVAK.HS
  // in `gameFolder`.
  std::function<void(const fs::path& gameFolder, const fs::path& scores)> make;
  Outcome outcome;
};

// Makes `link` as an unprivileged user, as someone sharing the game's folder would. False when
// this process cannot act as another user.
bool plantLinkAsAnotherUser(const fs::path& target, const fs::path& link) {
  // Only root can take on another user id.
  if (geteuid() != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    constexpr int kNobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
    // The link belongs to the user who makes it, so it is made after the switch. The switch
    // happens in a child because it cannot be undone, and the parent has to stay root.
    _exit(symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Loads and then saves through the link, and expects the same outcome from both. On success the
// new table must be in the file the link leads to; on failure that file must be unchanged to the
// byte.
void expectLinkHandled(const LinkCase& c) {
  TemporaryDirectory gameFolder, elsewhere;
  // These permissions have no sticky bit. Linux's own protection against following links works in
  // sticky shared folders, so it does not step in here and a refusal has to come from the program.
  fs::permissions(gameFolder.path(), fs::perms::all);  // a shared folder anyone can add to
  const fs::path scores = elsewhere.path() / "scores";
  const Bytes before = fileOf(kKeptTable);
  writeFile(scores, before);
  c.make(gameFolder.path(), scores);

  HighScoreRig menu({.titleScreen = true, .dataDirectory = gameFolder.path()});
  loadHighScores(menu.program, menu.highScores);
  expectErrorOutcome(menu.program.frame.fileError, c.outcome, c.what);

  HighScoreRig rig({.titleScreen = true, .dataDirectory = gameFolder.path()});
  rig.run([&](Program& p) { updateHighScores(p, rig.highScores, kTwoPlayerResults); });
  expectErrorOutcome(rig.program.frame.fileError, c.outcome, c.what);
  if (c.outcome == Outcome::Stored) {
    HighScoreTable expected = kKeptTable;
    enterGameResults(expected, kTwoPlayerResults);
    EXPECT_EQ(readFile(scores), fileOf(expected)) << c.what;
    EXPECT_EQ(rig.text(12, 33, 14), "HOOGSTE SCORES") << c.what;
  } else {
    EXPECT_EQ(readFile(scores), before) << c.what;
    EXPECT_EQ(rig.text(14, 26, 29), boxLine(c.outcome)) << c.what;
  }
}

TEST(HighScoreFile, PlayersOwnLinksAreFollowed) {
  const LinkCase cases[] = {
      {"a link to the score file",
       [](const fs::path& folder, const fs::path& scores) {
         fs::create_symlink(scores, folder / "TORVAK.HS");
       },
       Outcome::Stored},
      {"a relative link",
       [](const fs::path& folder, const fs::path& scores) {
         // A relative target is resolved from the folder of the link, not from the working
         // directory: up out of the game folder, then into its neighbour `elsewhere`.
         fs::create_symlink(".." / scores.parent_path().filename() / scores.filename(),
                            folder / "TORVAK.HS");
       },
       Outcome::Stored},
      {"a link to a link",
       [](const fs::path& folder, const fs::path& scores) {
         fs::create_symlink(scores, folder / "middle");
         // Two steps have to be followed: TORVAK.HS leads to middle, and middle leads to the
         // scores.
         fs::create_symlink("middle", folder / "TORVAK.HS");
       },
       Outcome::Stored},
      {"a link to nothing",
       [](const fs::path& folder, const fs::path&) {
         // A link whose target does not exist counts as a missing score file, with the same
         // message.
         fs::create_symlink(folder / "gone", folder / "TORVAK.HS");
       },
       Outcome::NotFound},
      {"links in a loop",
       [](const fs::path& folder, const fs::path&) {
         // Each link leads to the other, so following them never reaches a file. That must end as
         // a disk error, not as "not found".
         fs::create_symlink("TORVAK.HS", folder / "other");
         fs::create_symlink("other", folder / "TORVAK.HS");
       },
       Outcome::OtherDiskFailure},
  };
  for (const LinkCase& c : cases) expectLinkHandled(c);
}

TEST(HighScoreFile, LinkPlantedByAnotherUserIsNeitherReadNorWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a link as another user";
  const LinkCase cases[] = {
      {"the other user's link",
       [](const fs::path& folder, const fs::path& scores) {
         // ASSERT_TRUE leaves only this lambda. expectLinkHandled still runs on, with the failure
         // already recorded.
         ASSERT_TRUE(plantLinkAsAnotherUser(scores, folder / "TORVAK.HS"));
       },
       Outcome::OtherDiskFailure},
      {"the player's link to the other user's link",
       [](const fs::path& folder, const fs::path& scores) {
         ASSERT_TRUE(plantLinkAsAnotherUser(scores, folder / "planted"));
         // Here TORVAK.HS itself belongs to the player and only the second step is someone else's.
         // A check of the first link's owner alone would let this one through.
         fs::create_symlink("planted", folder / "TORVAK.HS");
       },
       Outcome::OtherDiskFailure},
  };
  for (const LinkCase& c : cases) expectLinkHandled(c);
}

TEST(HighScoreFile, FileSwappedAfterTheLoadIsNotWritten) {
  TemporaryDirectory dir;
  const fs::path path = dir.path() / "TORVAK.HS";
  writeFile(path, fileOf(kKeptTable));
  OpenFile loaded;
  // `loaded` stays tied to the file it opened, whatever the path names later.
  ASSERT_EQ(openLockedForReading(path, FileLock::Exclusive, loaded), 0);
  const Bytes other(200, 'v');
  writeFile(dir.path() / "other", other);
  // The rename puts a different file under the same path, while `loaded` and its lock still belong
  // to the old one.
  fs::rename(dir.path() / "other", path);
  // Given both the path and the file that was loaded, the write has to notice that they are no
  // longer the same. Going by the path alone would overwrite the 200 bytes of the newcomer.
  const int failure = writeHighScoreBytes(path, encodeHighScores(kKeptTable), &loaded);
  EXPECT_NE(failure, 0);
  EXPECT_NE(failure, error::kFileNotFound);
  EXPECT_NE(failure, error::kPermissionDenied);
  EXPECT_EQ(readFile(path), other);
}

TEST(HighScoreFile, ErrnoBecomesTheNumberTheDiskErrorBoxShows) {
  EXPECT_EQ(fileErrorNumber(ENOENT), error::kFileNotFound);
  // Three different refusals share one number, and so one message.
  for (int refused : {EACCES, EPERM, EROFS}) {
    EXPECT_EQ(fileErrorNumber(refused), error::kPermissionDenied) << refused;
  }
  for (int other : {EISDIR, ENOTDIR, EIO, ENOSPC, EDQUOT, EFBIG, EMFILE, ELOOP, ENXIO, EINVAL}) {
    const int number = fileErrorNumber(other);
    // A 0 here would make a failed operation look like a success.
    EXPECT_NE(number, 0) << other;
    EXPECT_NE(number, error::kFileNotFound) << other;
    EXPECT_NE(number, error::kPermissionDenied) << other;
  }
}

TEST(HighScoreFile, FileRemovedAfterTheExistenceTestIsReadAsItWasAndNeverCreated) {
  TemporaryDirectory dir;
  const fs::path path = dir.path() / "TORVAK.HS";
  writeFile(path, fileOf(kKeptTable));
  OpenFile file;
  ASSERT_EQ(openLockedForReading(path, FileLock::Shared, file), 0);
  // Removing the name does not remove the contents while the file is open, so the read below still
  // gets the whole table.
  fs::remove(path);
  HighScoreBytes bytes{};
  EXPECT_EQ(readHighScoreBytes(file, bytes), 0);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), fileOf(kKeptTable));
  // The path is gone, so the write must report that instead of making a new file.
  EXPECT_EQ(writeHighScoreBytes(path, bytes), error::kFileNotFound);
  EXPECT_FALSE(fs::exists(path));
}

// True once this process waits for a file lock (a "->" line with its pid in /proc/locks).
bool thisProcessWaitsForALock() {
  std::ifstream locks("/proc/locks");
  // The spaces on both sides keep one pid from matching inside another: " 12 " is not found in "
  // 123 ".
  const std::string pid = " " + std::to_string(getpid()) + " ";
  std::string line;
  while (std::getline(locks, line)) {
    if (line.find("->") != std::string::npos && line.find("FLOCK") != std::string::npos &&
        line.find(pid) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST(HighScoreFile, GameEndingWhileAnotherSavesWaitsAndNeverRecreatesARemovedFile) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "no /proc/locks to see the wait";
  TemporaryDirectory dir;
  const fs::path path = dir.path() / "TORVAK.HS";
  writeFile(path, fileOf(kKeptTable));
  // Another game holds the file...
  const int otherGame = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(otherGame, 0);
  // A flock lock belongs to one opening of the file, not to the process. The game's own opening
  // therefore has to wait for this one, even though both are in the same process.
  ASSERT_EQ(::flock(otherGame, LOCK_EX), 0);

  HighScoreRig rig({.titleScreen = true, .dataDirectory = dir.path()});
  // The end of the game blocks on the lock, so it runs in a thread of its own while this one
  // removes the file and lets go.
  std::thread ending([&] {
    rig.run([&](Program& p) { updateHighScores(p, rig.highScores, kTwoPlayerResults); });
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waiting for the lock means the game already has the file open, so the removal falls between
  // its opening and its write. The deadline keeps the test from hanging when no wait is ever seen.
  while (!thisProcessWaitsForALock() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // ...and the file is removed before it lets go.
  fs::remove(path);
  ::close(otherGame);
  // The thread writes to the rig, so its frame and screen may be read only after the join.
  ending.join();

  EXPECT_EQ(rig.program.frame.fileError, error::kFileNotFound);
  EXPECT_EQ(rig.text(14, 26, 29), "║   Bestand niet gevonden   ║");
  EXPECT_FALSE(fs::exists(path));
}

// Another process that holds the file's lock from its construction until it goes.
class LockHolder {
 public:
  // Two pipes tie the processes together. `held` brings one byte from the child once it has the
  // lock; `release` never carries data, and its closing tells the child to stop.
  explicit LockHolder(const fs::path& path) {
    int held[2], release[2];
    if (pipe(held) != 0 || pipe(release) != 0) return;
    pid_ = fork();
    // The child first closes the pipe ends it does not use. Its own copy of release[1] must go,
    // since a pipe ends only when every write end is closed; otherwise the read below would wait
    // for ever.
    if (pid_ == 0) {
      ::close(held[0]);
      ::close(release[1]);
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) _exit(1);
      const char byte = 0;
      // Sent only after flock has succeeded, so a parent that has read the byte knows the lock is
      // taken.
      if (write(held[1], &byte, 1) != 1) _exit(1);
      char ignored;
      [[maybe_unused]] const auto got = read(release[0], &ignored, 1);  // until the pipe closes
      _exit(0);
    }
    ::close(held[1]);
    ::close(release[0]);
    releaseFd_ = release[1];
    char byte;
    // The parent has closed its own held[1] by now. If the child ends without the lock, this read
    // returns 0 instead of blocking, and holding_ stays false. A failed fork also leaves it false.
    holding_ = pid_ > 0 && read(held[0], &byte, 1) == 1;
    ::close(held[0]);
  }
  ~LockHolder() {
    // Closing comes before waiting: the child stays until the pipe closes, so the other order
    // would never finish. The child's exit frees the lock, and waitpid clears the ended process
    // away.
    if (releaseFd_ >= 0) ::close(releaseFd_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  // A copy would close the same descriptor and wait for the same child a second time.
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // False after any failure in the constructor, so a test has to check it before relying on the
  // lock.
  bool holding() const { return holding_; }

 private:
  pid_t pid_ = -1;
  // -1 tells the destructor that there is nothing to close, as when a pipe could not be made.
  int releaseFd_ = -1;
  bool holding_ = false;
};

TEST(HighScoreFile, LockHeldTooLongIsGivenUpAsADiskFailure) {
  TemporaryDirectory dir;
  const fs::path path = dir.path() / "TORVAK.HS";
  writeFile(path, fileOf(kKeptTable));
  const LockHolder otherGame(path);
  ASSERT_TRUE(otherGame.holding());
  // The other process holds an exclusive lock, which keeps out readers as well as writers.
  for (FileLock lock : {FileLock::Shared, FileLock::Exclusive}) {
    int looks = 0;
    OpenFile file;
    const int failure = openLockedForReading(
        path, lock, file,
        {.limit = std::chrono::milliseconds(100), .whileWaiting = [&] { ++looks; }});
    EXPECT_NE(failure, 0);
    EXPECT_NE(failure, error::kFileNotFound);
    EXPECT_NE(failure, error::kPermissionDenied);
    EXPECT_GT(looks, 1) << "signals must be looked at while waiting";
  }
}

TEST(HighScoreFile, WaitForALockEndsAtOnceWhenWhatItDoesMeanwhileThrows) {
  TemporaryDirectory dir;
  const fs::path path = dir.path() / "TORVAK.HS";
  writeFile(path, fileOf(kKeptTable));
  const LockHolder otherGame(path);
  ASSERT_TRUE(otherGame.holding());
  // A type known only to this test, so no other exception can satisfy the expectation.
  struct Interrupted {};
  OpenFile file;
  // The exception has to pass out through openLockedForReading while the lock is still held, not
  // after a wait for it.
  EXPECT_THROW(static_cast<void>(openLockedForReading(
                   path, FileLock::Exclusive, file, {.whileWaiting = [] { throw Interrupted{}; }})),
               Interrupted);
}

TEST(HighScoreFile, GameEndingWhileAnotherProcessNeverLetsGoShowsTheDiskErrorBox) {
  TemporaryDirectory dir;
  const fs::path path = dir.path() / "TORVAK.HS";
  writeFile(path, fileOf(kKeptTable));
  // Holds the lock until the test ends, so the update can return only by giving up its wait.
  const LockHolder otherGame(path);
  ASSERT_TRUE(otherGame.holding());
  HighScoreRig rig({.titleScreen = true, .dataDirectory = dir.path()});
  EXPECT_TRUE(rig.run([&](Program& p) { updateHighScores(p, rig.highScores, kTwoPlayerResults); }));
  EXPECT_EQ(rig.text(14, 26, 29), "║         Disk fout         ║");
  // flock is advisory and readFile takes no lock, so the contents can be read while the other
  // process still holds the file.
  EXPECT_EQ(readFile(path), fileOf(kKeptTable));
}

}  // namespace
}  // namespace torvak::testing
