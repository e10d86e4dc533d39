#include "savegame/saved_game_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "files/temporary_directory.h"

namespace torvak::testing {
namespace {

std::vector<std::uint8_t> contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

struct SavedGameFile : ::testing::Test {
  TemporaryDirectory folder;
  SavedGamePaths paths = savedGamePaths(folder.path());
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

  const SavedGamePaths nowhere = savedGamePaths(folder.path() / "gone");
  EXPECT_NE(writeSavedGameFile(nowhere, newer), 0);
  EXPECT_FALSE(std::filesystem::exists(nowhere.file));
}

TEST_F(SavedGameFile, ReadingTellsMissingFromUnreadableAndStopsPastTheLimit) {
  std::vector<std::uint8_t> read{1, 2, 3};
  EXPECT_EQ(readSavedGameFile(paths.file, 254, read), SavedGameRead::Missing);
  EXPECT_TRUE(read.empty());
  std::filesystem::create_directory(paths.file);
  EXPECT_EQ(readSavedGameFile(paths.file, 254, read), SavedGameRead::Unreadable);
  std::filesystem::remove(paths.file);
  writeFile(paths.file, std::vector<std::uint8_t>(100000, 0x33));
  ASSERT_EQ(readSavedGameFile(paths.file, 254, read), SavedGameRead::Read);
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
    const SavedGameLock second = SavedGameLock::take(paths.lock);
    EXPECT_EQ(second.state(), SavedGameLock::State::Taken);
    EXPECT_FALSE(second.mayPlay());
  }
  EXPECT_EQ(SavedGameLock::take(paths.lock).state(), SavedGameLock::State::Owned);
  // Where no lock file can be made, nobody can hold one: the game is played, unguarded.
  const SavedGameLock nowhere = SavedGameLock::take(folder.path() / "gone");
  EXPECT_EQ(nowhere.state(), SavedGameLock::State::Unlockable);
  EXPECT_TRUE(nowhere.mayPlay());
}

}  // namespace
}  // namespace torvak::testing
