/*
 * Exercises the files behind a saved game on a real file system: writing, reading, setting aside,
 * removing and locking, and the table file that is written in the same way. The fixture gives a
 * test its own folder and two byte strings to tell an old file from a new one. New bytes go to a
 * temporary file first and then take the place of the real one, so many tests put something at the
 * temporary path and check that the old file stays whole. Cases that need a second user run in a
 * forked child, and are skipped where the process is not root.
 */
#include "savegame/saved_game_file.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>

#include "files/temporary_directory.h"

namespace torvak::testing {
namespace {

// A file that is missing or cannot be opened gives an empty vector, not an error, so comparisons
// with the non-empty test bytes fail as they should.
std::vector<std::uint8_t> contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes straight to the path, following links and reporting no error. The stream is a temporary,
// so the file is flushed and closed when the statement ends.
void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

struct SavedGameFile : ::testing::Test {
  TemporaryDirectory folder;
  // Built from folder, so it has to be declared after it: members are initialised in the order of
  // declaration.
  SavedGamePaths paths = savedGamePaths(folder.path());
  // Both strings have the same length and differ in every byte, so a file that mixes the two
  // matches neither. They are no encoded games; the file functions take bytes as they come.
  const std::vector<std::uint8_t> older = std::vector<std::uint8_t>(254, 0x11);
  const std::vector<std::uint8_t> newer = std::vector<std::uint8_t>(254, 0x22);
};

TEST_F(SavedGameFile, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
  ASSERT_EQ(writeSavedGameFile(paths, older), 0);
  ASSERT_EQ(writeSavedGameFile(paths, newer), 0);
  EXPECT_EQ(contentsOf(paths.file), newer);
  EXPECT_FALSE(std::filesystem::exists(paths.temporary));
  std::vector<std::uint8_t> read;
  ASSERT_EQ(readSavedGameFile(paths.file, 254, read), SavedGameRead::Read);
  EXPECT_EQ(read, newer);
}

TEST_F(SavedGameFile, AWriteThatFailsLeavesThePreviousSave) {
  ASSERT_EQ(writeSavedGameFile(paths, older), 0);
  // Something that cannot be opened for writing stands where the new bytes go first.
  std::filesystem::create_directory(paths.temporary);
  EXPECT_NE(writeSavedGameFile(paths, newer), 0);
  EXPECT_EQ(contentsOf(paths.file), older);

  // Here the folder itself does not exist, so not even the temporary file can be made.
  const SavedGamePaths nowhere = savedGamePaths(folder.path() / "gone");
  EXPECT_NE(writeSavedGameFile(nowhere, newer), 0);
  EXPECT_FALSE(std::filesystem::exists(nowhere.file));
}

TEST_F(SavedGameFile, ReadingTellsMissingFromUnreadableAndStopsPastTheLimit) {
  // Starts out filled, to show that a failed read empties the vector and leaves no earlier bytes
  // for a caller to decode.
  std::vector<std::uint8_t> read{1, 2, 3};
  EXPECT_EQ(readSavedGameFile(paths.file, 254, read), SavedGameRead::Missing);
  EXPECT_TRUE(read.empty());
  // A folder under the file's name exists but has no bytes to read, which must not be taken for
  // the absence of a save.
  std::filesystem::create_directory(paths.file);
  EXPECT_EQ(readSavedGameFile(paths.file, 254, read), SavedGameRead::Unreadable);
  std::filesystem::remove(paths.file);
  writeFile(paths.file, std::vector<std::uint8_t>(100000, 0x33));
  ASSERT_EQ(readSavedGameFile(paths.file, 254, read), SavedGameRead::Read);
  // Reading stops one byte past the limit, 254 + 1 = 255, not at it. The surplus byte keeps an
  // overlong file from passing for one of the right size, without loading all 100000 bytes.
  EXPECT_EQ(read.size(), 255u);
}

TEST_F(SavedGameFile, SettingAsideReplacesAnOlderBadFileAndRemovingForgetsTheGame) {
  writeFile(paths.setAside, older);
  writeFile(paths.file, newer);
  ASSERT_EQ(setAsideSavedGame(paths), 0);
  EXPECT_FALSE(std::filesystem::exists(paths.file));
  EXPECT_EQ(contentsOf(paths.setAside), newer);

  writeFile(paths.file, newer);
  EXPECT_EQ(removeSavedGame(paths), 0);
  EXPECT_FALSE(std::filesystem::exists(paths.file));
  EXPECT_EQ(removeSavedGame(paths), 0);  // already gone is fine
}

TEST_F(SavedGameFile, OneProgramAtATimeHoldsTheLock) {
  {
    const SavedGameLock first = SavedGameLock::take(paths.lock);
    EXPECT_EQ(first.state(), SavedGameLock::State::Owned);
    // Both locks are taken in one process while the first is still alive. A classic fcntl record
    // lock belongs to the process and would let this second take succeed.
    const SavedGameLock second = SavedGameLock::take(paths.lock);
    EXPECT_EQ(second.state(), SavedGameLock::State::Taken);
    EXPECT_FALSE(second.mayPlay());
  }
  // The end of the block destroyed the first lock, and that alone must set it free.
  EXPECT_EQ(SavedGameLock::take(paths.lock).state(), SavedGameLock::State::Owned);
  // Where no lock file can be made, nobody can hold one: the game is played, unguarded.
  const SavedGameLock nowhere = SavedGameLock::take(folder.path() / "gone");
  EXPECT_EQ(nowhere.state(), SavedGameLock::State::Unlockable);
  EXPECT_TRUE(nowhere.mayPlay());
}

// Makes `make()` happen as another user, as someone sharing the game's folder would. False when
// this process cannot act as another user.
bool asAnotherUser(const std::function<bool()>& make) {
  // Only root may change to another user, so without it the caller gets false and skips its case.
  if (geteuid() != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    constexpr int kNobody = 65534;
    // The order matters: once setuid has given up root, the groups can no longer be changed. If
    // any step fails, the child leaves before it runs make() under the wrong user.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
    // _exit ends the child without running the exit handlers or flushing the output buffers copied
    // from the test program. Only the exit status gets back, so what make() changes in memory is
    // lost to the parent.
    _exit(make() ? 0 : 1);
  }
  int status = 0;
  // A failed fork gives -1 and is reported as false without waiting. A child that was killed
  // counts as a failure too.
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Things that stand where a temporary file goes. None is written through, waited on, removed
// or replaced, and the write fails, leaving the file it would replace as it was.
struct InTheWay {
  const char* what;
  // Puts the obstacle at place and returns whether that worked; victim is the file that a link may
  // point to.
  std::function<bool(const std::filesystem::path& place, const std::filesystem::path& victim)> make;
};

// Opening a pipe for writing normally waits for a reader, so a careless write would hang the test
// instead of failing it. The cases by another user return false without root.
std::vector<InTheWay> thingsInTheWay() {
  return {
      {"a pipe", [](const auto& place, const auto&) { return mkfifo(place.c_str(), 0666) == 0; }},
      {"a folder",
       [](const auto& place, const auto&) { return std::filesystem::create_directory(place); }},
      {"the player's own link to a file",
       [](const auto& place, const auto& victim) {
         std::filesystem::create_symlink(victim, place);
         return true;
       }},
      {"a link to nowhere, whose target a write would create",
       [](const auto& place, const auto& victim) {
         // The target does not exist yet. Opening the link with plain creation would make it, so
         // the tests look for created afterwards.
         std::filesystem::create_symlink(victim.parent_path() / "created", place);
         return true;
       }},
      {"another user's link to the player's file",
       [](const auto& place, const auto& victim) {
         return asAnotherUser([&] { return symlink(victim.c_str(), place.c_str()) == 0; });
       }},
      {"another user's file",
       [](const auto& place, const auto&) {
         return asAnotherUser([&] {
           // The stream closes at the end of this statement, so the text is on disk before the
           // child leaves through _exit.
           std::ofstream(place) << "theirs";
           return std::filesystem::exists(place);
         });
       }},
  };
}

// A folder that everyone may write to, as a shared one, with a file elsewhere to be protected.
struct SharedFolder {
  // These come first because paths and victim are built from them. The two folders are separate,
  // so a change to the victim can only have come through a link.
  TemporaryDirectory shared, elsewhere;
  SavedGamePaths paths = savedGamePaths(shared.path());
  std::filesystem::path victim = elsewhere.path() / "victim";

  explicit SharedFolder(const std::vector<std::uint8_t>& victimBytes) {
    std::filesystem::permissions(shared.path(),
                                 std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    writeFile(victim, victimBytes);
  }
};

TEST_F(SavedGameFile, WhatStandsInTheTemporaryFilesPlaceIsNeitherWrittenNorWaitedOn) {
  for (const InTheWay& c : thingsInTheWay()) {
    SCOPED_TRACE(c.what);
    SharedFolder shared(older);
    const SavedGamePaths& inShared = shared.paths;
    const std::filesystem::path& victim = shared.victim;
    writeFile(inShared.file, older);
    if (!c.make(inShared.temporary, victim)) {
      std::printf("skipped: %s cannot be made here\n", c.what);
      continue;
    }
    // Looks at the link itself and not at its target, and before the write, so that the type can
    // be compared afterwards.
    const auto status = std::filesystem::symlink_status(inShared.temporary);
    // EEXIST, and not just any error, shows that the write was turned away because the place was
    // occupied.
    EXPECT_EQ(writeSavedGameFile(inShared, newer), EEXIST);
    EXPECT_EQ(contentsOf(inShared.file), older);
    EXPECT_EQ(contentsOf(victim), older);
    EXPECT_FALSE(std::filesystem::exists(shared.elsewhere.path() / "created"));
    EXPECT_EQ(std::filesystem::symlink_status(inShared.temporary).type(), status.type());
  }
}

// TORVAK.TAB holds a secret, the table's code: it is made as the saved game is, and only its
// owner may read it.
TEST_F(SavedGameFile, TheTableFileIsItsOwnersAloneAndNeverWrittenThroughWhatStandsInItsWay) {
  // With no umask the permissions come from the writer alone; a strict umask such as 077 would
  // hide a file created too open.
  const mode_t umaskBefore = umask(0);
  ASSERT_EQ(writeTableFile(paths, older), 0);
  umask(umaskBefore);
  EXPECT_EQ(contentsOf(paths.table), older);
  EXPECT_EQ(std::filesystem::status(paths.table).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_EQ(writeTableFile(paths, newer), 0);
  EXPECT_EQ(contentsOf(paths.table), newer);
  EXPECT_FALSE(std::filesystem::exists(paths.tableTemporary));

  for (const InTheWay& c : thingsInTheWay()) {
    SCOPED_TRACE(c.what);
    SharedFolder inShared(older);
    writeFile(inShared.paths.table, older);
    if (!c.make(inShared.paths.tableTemporary, inShared.victim)) {
      std::printf("skipped: %s cannot be made here\n", c.what);
      continue;
    }
    EXPECT_EQ(writeTableFile(inShared.paths, newer), EEXIST);
    EXPECT_EQ(contentsOf(inShared.paths.table), older);
    EXPECT_EQ(contentsOf(inShared.victim), older);
    EXPECT_FALSE(std::filesystem::exists(inShared.elsewhere.path() / "created"));
  }

  // A link planted where the file goes is replaced, never written through.
  SharedFolder inShared(older);
  std::filesystem::create_symlink(inShared.victim, inShared.paths.table);
  ASSERT_EQ(writeTableFile(inShared.paths, newer), 0);
  // A regular file here shows that the link itself was replaced, and the unchanged victim shows
  // that nothing went through it.
  EXPECT_EQ(std::filesystem::symlink_status(inShared.paths.table).type(),
            std::filesystem::file_type::regular);
  EXPECT_EQ(contentsOf(inShared.victim), older);
  EXPECT_EQ(removeTableFile(inShared.paths), 0);
  EXPECT_FALSE(std::filesystem::exists(inShared.paths.table));
  EXPECT_EQ(removeTableFile(inShared.paths), 0);  // already gone is fine
}

TEST_F(SavedGameFile, ATemporaryFileThatAKilledProgramLeftIsReplaced) {
  // Unlike the obstacles above, this is a plain file of the same user, and it must not block
  // saving for good. At 100 bytes it also differs in size from the new one.
  writeFile(paths.temporary, std::vector<std::uint8_t>(100, 0x33));
  ASSERT_EQ(writeSavedGameFile(paths, newer), 0);
  EXPECT_EQ(contentsOf(paths.file), newer);
  EXPECT_FALSE(std::filesystem::exists(paths.temporary));
}

TEST_F(SavedGameFile, ASavedGameReachedThroughAnotherUsersLinkIsNotRead) {
  TemporaryDirectory shared, elsewhere;
  // Without the sticky bit, unlike SharedFolder: in a sticky folder Linux may itself refuse to
  // follow another user's link, and the test would then say nothing about the reader.
  std::filesystem::permissions(shared.path(), std::filesystem::perms::all);
  const std::filesystem::path victim = elsewhere.path() / "victim";
  writeFile(victim, older);
  const SavedGamePaths inShared = savedGamePaths(shared.path());
  if (!asAnotherUser([&] { return symlink(victim.c_str(), inShared.file.c_str()) == 0; })) {
    GTEST_SKIP() << "cannot act as another user here";
  }
  std::vector<std::uint8_t> read;
  EXPECT_EQ(readSavedGameFile(inShared.file, 254, read), SavedGameRead::Unreadable);
  EXPECT_TRUE(read.empty());
  // The player's own link is followed.
  std::filesystem::remove(inShared.file);
  std::filesystem::create_symlink(victim, inShared.file);
  ASSERT_EQ(readSavedGameFile(inShared.file, 254, read), SavedGameRead::Read);
  EXPECT_EQ(read, older);
}

}  // namespace
}  // namespace torvak::testing
