#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scenarios/game_scenario.h"
#include "scores/high_score_codec.h"
#include "scores/high_score_ranking.h"
#include "support/scenario.h"

// Where the data folder is a copy of shared storage (the browser page), the score file's copy is
// refreshed just before every read and handed back whole right after every write, so that a game
// ending in another tab is neither missed nor overwritten.
namespace torvak::testing {
namespace {

std::string bytesOf(const HighScoreTable& table) {
  const HighScoreBytes bytes = encodeHighScores(table);
  return std::string(bytes.begin(), bytes.end());
}

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

HighScoreTable tableWith(const std::vector<PlayerScore>& results) {
  HighScoreTable table;
  enterGameResults(table, results);
  return table;
}

// Stands for the shared storage: what another tab stored in the score file arrives at every
// refresh. The saved game goes through the storage too; its files are only counted here.
struct SharedStorage {
  std::string othersFile;
  std::vector<std::string> events;
  std::vector<std::string> handedBack;
  int savedGameEvents = 0;

  void attach(Scenario& s) {
    s.program().storageSync = {
        .beforeRead =
            [this, expected = s.highScoreFile()](const std::filesystem::path& file) {
              if (file != expected) {
                ++savedGameEvents;
                return;
              }
              events.push_back("refresh");
              std::ofstream(file, std::ios::binary) << othersFile;
            },
        .afterWrite =
            [this, expected = s.highScoreFile()](const std::filesystem::path& file) {
              if (file != expected) {
                ++savedGameEvents;
                return;
              }
              events.push_back("hand back");
              handedBack.push_back(contentsOf(file));
            }};
  }
};

TEST(StorageSync, TheTableShownIsTheOneStoredByAnotherTabMeanwhile) {
  TemporaryDirectory dir;
  std::ofstream(dir.path() / "TORVAK.HS", std::ios::binary) << "";
  Scenario s({.dataDirectory = dir.path()});
  SharedStorage storage{.othersFile = bytesOf(tableWith({{"Bea", 321}}))};
  storage.attach(s);
  s.type("3");
  EXPECT_EQ(s.text(14, 30, 3), "Bea");
  EXPECT_EQ(storage.events, std::vector<std::string>{"refresh"});
}

TEST(StorageSync, AGameEndsWithBothTabsScoresHandedBackWhole) {
  TemporaryDirectory dir;
  std::ofstream(dir.path() / "TORVAK.HS", std::ios::binary) << "";
  Scenario s({.dataDirectory = dir.path()});
  SharedStorage storage;
  storage.attach(s);
  startGame(s, {"Ann"});
  for (int turn = 1; turn <= 50; ++turn) {
    throwFiveTimes(s);
    ASSERT_TRUE(atEndOfTurn(s)) << turn;
    if (turn == 50) storage.othersFile = bytesOf(tableWith({{"Bea", 1}}));  // the other tab
    s.press(kEnter);
  }
  ASSERT_EQ(s.text(12, 37, 7), "UITSLAG");
  s.press(kEnter);
  const int score = s.game().playerScore[1];
  EXPECT_EQ(storage.events, (std::vector<std::string>{"refresh", "hand back"}));
  // Looked for once, then saved at every wait and removed at the end.
  EXPECT_GT(storage.savedGameEvents, 250);
  ASSERT_EQ(storage.handedBack.size(), 1u);
  EXPECT_EQ(storage.handedBack[0], bytesOf(tableWith({{"Bea", 1}, {"Ann", score}})));
}

}  // namespace
}  // namespace torvak::testing
