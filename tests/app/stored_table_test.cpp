/*
 * Checks how a host's join code and port are kept in a small text file and taken up again. The
 * first test fixes the exact bytes and what is refused. The other two write TORVAK.TAB and
 * TORVAK.SAV into temporary folders and read them back through storedTableIn and openingIn, where
 * the kept table counts only while a saved game lies beside it.
 */
#include "app/stored_table.h"

#include <sys/wait.h>
#include <unistd.h>

#include <grp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "files/temporary_directory.h"

namespace torvak::testing {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

void writeFile(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The code must be one that parseJoinCode accepts, as the optional is dereferenced unchecked. The
// file texts below spell out this same code and port.
const StoredTable kTable{*net::parseJoinCode("KTVZM-HPBXR"), 8470};

TEST(StoredTable, TheFileSaysTheCodeAndPortAndNothingElseIsTaken) {
  EXPECT_EQ(encodeStoredTable(kTable), bytesOf("TORVAK table\nKTVZM-HPBXR\n8470\n"));
  EXPECT_EQ(decodeStoredTable(encodeStoredTable(kTable)), kTable);
  EXPECT_EQ(decodeStoredTable(bytesOf("TORVAK table\nABCDE-FGHJK\n65535\n")),
            (StoredTable{*net::parseJoinCode("ABCDEFGHJK"), 65535}));
  // Decoding is stricter than typing: parseJoinCode reads ktvzmhpbxr, but in a file that spelling
  // is refused. The port is refused at 0 and from 65536 on, and with a sign or a leading zero.
  const std::vector<std::pair<const char*, std::string>> refused = {
      {"empty", ""},
      {"another heading", "TORVAK tafel\nKTVZM-HPBXR\n8470\n"},
      {"no last newline", "TORVAK table\nKTVZM-HPBXR\n8470"},
      {"a code as typed, not as shown", "TORVAK table\nktvzmhpbxr\n8470\n"},
      {"a letter the codes leave out", "TORVAK table\nKTVZM-HPBXO\n8470\n"},
      {"a short code", "TORVAK table\nKTVZM-HPBX\n8470\n"},
      {"port 0", "TORVAK table\nKTVZM-HPBXR\n0\n"},
      {"a port beyond the last", "TORVAK table\nKTVZM-HPBXR\n65536\n"},
      {"a port with a leading zero", "TORVAK table\nKTVZM-HPBXR\n08470\n"},
      {"a signed port", "TORVAK table\nKTVZM-HPBXR\n+8470\n"},
      {"no port", "TORVAK table\nKTVZM-HPBXR\n\n"},
      {"a line more", "TORVAK table\nKTVZM-HPBXR\n8470\n\n"},
      {"a carriage return", "TORVAK table\r\nKTVZM-HPBXR\n8470\n"},
  };
  for (const auto& [what, text] : refused) {
    EXPECT_FALSE(decodeStoredTable(bytesOf(text))) << what;
  }
}

TEST(StoredTable, AHostOpensTheKeptTableOnlyBesideASavedGame) {
  TemporaryDirectory folder;
  writeFile(folder.path() / "TORVAK.TAB", "TORVAK table\nKTVZM-HPBXR\n8470\n");
  // Without the saved game the kept table is a leftover: a new code.
  EXPECT_FALSE(storedTableIn(folder.path()));
  // Port 0 asks for no port in particular; with nothing kept, port and keptPort both stay 0.
  std::optional<TableOpening> opening = openingIn(folder.path(), 0);
  ASSERT_TRUE(opening);
  EXPECT_EQ(opening->keptPort, 0);
  EXPECT_EQ(opening->port, 0);

  writeFile(folder.path() / "TORVAK.SAV", "a game");
  EXPECT_EQ(storedTableIn(folder.path()), kTable);
  opening = openingIn(folder.path(), 0);
  ASSERT_TRUE(opening);
  EXPECT_EQ(opening->code.letters, kTable.code.letters);
  EXPECT_EQ(opening->port, 8470);
  EXPECT_EQ(opening->keptPort, 8470);
  // A port asked for is the one listened on; the code stays the kept table's.
  opening = openingIn(folder.path(), 9000);
  ASSERT_TRUE(opening);
  EXPECT_EQ(opening->code.letters, kTable.code.letters);
  EXPECT_EQ(opening->port, 9000);

  // Opening the stream empties the old file, so the port line is now gone, and the saved game does
  // not make up for it.
  writeFile(folder.path() / "TORVAK.TAB", "TORVAK table\nKTVZM-HPBXR\n");
  EXPECT_FALSE(storedTableIn(folder.path()));
}

TEST(StoredTable, AKeptTableReachedThroughAnotherUsersLinkIsNotRead) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can make a link as another user";
  TemporaryDirectory shared, elsewhere;
  // Without write permission for others the child could not make its link here.
  std::filesystem::permissions(shared.path(), std::filesystem::perms::all);
  writeFile(shared.path() / "TORVAK.SAV", "a game");
  const std::filesystem::path planted = elsewhere.path() / "planted";
  writeFile(planted, "TORVAK table\nKTVZM-HPBXR\n8470\n");
  const std::filesystem::path link = shared.path() / "TORVAK.TAB";
  const pid_t pid = fork();
  if (pid == 0) {
    constexpr int kNobody = 65534;
    // The user goes last: after setuid the process may no longer change its groups.
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(1);
    // _exit ends the child here, without the parent's exit handlers or the rest of the test.
    _exit(symlink(planted.c_str(), link.c_str()) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(storedTableIn(shared.path()));
  // The player's own link is followed.
  std::filesystem::remove(link);
  // The target is the same as before; only the owner of the link differs.
  std::filesystem::create_symlink(planted, link);
  EXPECT_EQ(storedTableIn(shared.path()), kTable);
}

}  // namespace
}  // namespace torvak::testing
