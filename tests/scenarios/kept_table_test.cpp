#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scenarios/resume_scenario.h"

// TORVAK.TAB: a hosting program's table, kept beside its saved game for as long as that lives.
namespace torvak::testing {
namespace {

const std::vector<std::uint8_t> kTable = {'t', 'a', 'b', 'l', 'e', '\n'};

std::filesystem::path tableFile(const std::filesystem::path& folder) {
  return savedGamePaths(folder).table;
}

// A hosting program in turn 1 of a game of Ann's, ended under it.
void hostAGameAndEndTheProgram(const std::filesystem::path& folder) {
  Scenario s(inFolder(folder));
  s.program().hostedTable = kTable;
  startGame(s, {"Ann"});
  ASSERT_TRUE(atThrowWait(s));
  ASSERT_EQ(fileBytes(tableFile(folder)), kTable);
  EXPECT_EQ(std::filesystem::status(tableFile(folder)).permissions() &
                (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

// Each key once its screen waits: a screen empties the keys typed before it.
void resume(Scenario& s) {
  s.type("1");
  ASSERT_TRUE(askingToResume(s));
  s.type("J");
}

void finish(Scenario& s) {
  for (int turn = 1; turn <= kTurns; ++turn) {
    throwFiveTimes(s);
    s.press(kEnter);
  }
  ASSERT_EQ(s.text(12, 37, 7), "UITSLAG");
  s.press(kEnter);
  ASSERT_EQ(s.text(12, 33, 14), "HOOGSTE SCORES");
}

TEST(KeptTable, TheTableStaysWithTheSavedGameAndGoesWhenTheGameEndsByChoice) {
  struct Ending {
    const char* what;
    std::function<void(Scenario&)> end;
  };
  const std::vector<Ending> endings = {
      {"resumed and broken off",
       [](Scenario& s) {
         resume(s);
         ASSERT_TRUE(atThrowWait(s));
         s.press(kEsc);
         s.type("J");
       }},
      {"resumed and finished",
       [](Scenario& s) {
         resume(s);
         finish(s);
       }},
      {"a new game instead",
       [](Scenario& s) {
         s.type("1");
         s.type("N");
       }},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    TemporaryDirectory folder;
    hostAGameAndEndTheProgram(folder.path());
    EXPECT_TRUE(savedGameIn(folder.path()));
    EXPECT_EQ(fileBytes(tableFile(folder.path())), kTable);
    // A program that hosts nothing leaves no table of another's behind either.
    Scenario s(inFolder(folder.path()));
    ending.end(s);
    EXPECT_FALSE(std::filesystem::exists(savedGameFile(folder.path())));
    EXPECT_FALSE(std::filesystem::exists(tableFile(folder.path())));
  }
}

TEST(KeptTable, AResumedHostKeepsItsOwnTableFromItsFirstSave) {
  TemporaryDirectory folder;
  hostAGameAndEndTheProgram(folder.path());
  const std::vector<std::uint8_t> another = {'n', 'e', 'w', '\n'};
  Scenario s(inFolder(folder.path()));
  s.program().hostedTable = another;
  s.type("1");
  ASSERT_TRUE(askingToResume(s));
  EXPECT_EQ(fileBytes(tableFile(folder.path())), kTable);
  s.type("J");
  ASSERT_TRUE(atThrowWait(s));
  EXPECT_EQ(fileBytes(tableFile(folder.path())), another);
  // Only once per game: every save after the first leaves it alone.
  std::filesystem::remove(tableFile(folder.path()));
  s.press(kEnter);
  EXPECT_FALSE(std::filesystem::exists(tableFile(folder.path())));
}

TEST(KeptTable, ADamagedSavedGameSetAsideTakesItsTableWithIt) {
  TemporaryDirectory folder;
  putFile(savedGameFile(folder.path()), {1, 2, 3});
  putFile(tableFile(folder.path()), kTable);
  Scenario s(inFolder(folder.path()));
  s.type("1");
  EXPECT_EQ(s.text(20, 30, 23), "Kies het aantal spelers");
  EXPECT_FALSE(std::filesystem::exists(tableFile(folder.path())));
}

TEST(KeptTable, AProgramThatHostsNothingKeepsNoTable) {
  TemporaryDirectory folder;
  Scenario s(inFolder(folder.path()));
  startGame(s, {"Ann"});
  EXPECT_TRUE(savedGameIn(folder.path()));
  EXPECT_FALSE(std::filesystem::exists(tableFile(folder.path())));
}

}  // namespace
}  // namespace torvak::testing
