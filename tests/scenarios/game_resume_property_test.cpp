// A game ended under the players at any wait and resumed in a fresh program ends exactly as the
// same game played through: same result screen, scores and TORVAK.HS bytes. The game is played
// by a fixed policy (hold the most frequent face) that needs no randomness of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/driver.h"
#include "game/throw_rules.h"
#include "scenarios/resume_scenario.h"

namespace torvak::testing {
namespace {

// Saves are flushed to the disk at every wait; a memory file system keeps that quick here.
std::filesystem::path quickFolder() {
  std::error_code ignored;
  if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

struct WaitPoint {
  GameWait wait;
  int turn;
  int player;
};

struct Outcome {
  TextScreen resultScreen;
  std::array<int, kMaxPlayers + 1> scores{};
  std::vector<std::uint8_t> highScoreFile;
  bool savedGameLeft = true;
};

std::array<bool, kDice + 1> holdsFor(const GameState& game) {
  std::array<int, 7> count{};
  for (int die = 1; die <= kDice; ++die) ++count[game.diceValues[die]];
  int face = 6;
  for (int f = 6; f >= 1; --f) {
    if (count[f] > count[face]) face = f;
  }
  std::array<bool, kDice + 1> holds{};
  for (int die = 1; die <= kDice; ++die) holds[die] = game.diceValues[die] == face;
  return holds;
}

// Whether the throw that the next Enter makes ends in the draw.
bool drawComes(Scenario& s, const std::array<bool, kDice + 1>& holds) {
  GameState next = s.game();
  Random random = s.program().random;
  for (int die = 1; die <= kDice; ++die) {
    if (!holds[die]) next.diceValues[die] = dieFace(random.randomUnit());
  }
  return decideThrow(next).byLot;
}

bool atResult(Scenario& s) {
  return s.game().turnNumber > kTurns && s.text(12, 37, 7) == "UITSLAG";
}

// Plays by the policy from where the program waits. Waits are counted on from `counted`; the
// play stops at wait number `stopAt` and gives back true, or plays the game to its result.
// At a draw that is to be stopped at, Esc stands ready for it, so that it waits in the abort
// question; other draws take the first number, from an Enter typed before the throw.
bool play(Scenario& s, std::vector<WaitPoint>& waits, std::size_t stopAt) {
  while (!s.finished() && !atResult(s)) {
    const GameState& game = s.game();
    std::string keys;
    std::array<bool, kDice + 1> holds{};
    WaitPoint point{GameWait::FirstThrow, game.turnNumber, game.currentPlayer};
    if (game.phase == TurnPhase::Throwing && game.throwNumber == 1 && atThrowWait(s)) {
      keys.push_back('\r');
    } else if (game.phase == TurnPhase::Holding && atHoldWait(s)) {
      point.wait = GameWait::Hold;
      holds = holdsFor(game);
      for (int die = 1; die <= kDice; ++die) {
        if (holds[die] != game.diceHeld[die]) keys += static_cast<char>('0' + die);
      }
      keys += "\r";
    } else if (game.phase == TurnPhase::Ending && atEndOfTurn(s)) {
      point.wait = GameWait::EndOfTurn;
      keys.push_back('\r');
    } else {
      ADD_FAILURE() << "the game waits where the policy has no key:\n" << s.dump();
      return false;
    }
    waits.push_back(point);
    if (waits.size() - 1 == stopAt) {
      // Broken off with the dice held, before the Enter that throws them.
      keys.pop_back();
      s.type(keys);
      return true;
    }
    if (point.wait != GameWait::EndOfTurn && drawComes(s, holds)) {
      // The key after the throw is read by the throw itself; the next one by the draw.
      waits.push_back({GameWait::Lot, point.turn, point.player});
      keys += waits.size() - 1 == stopAt ? "x\x1b" : "x\r";
      s.type(keys);
      if (waits.size() - 1 == stopAt) return true;
      continue;
    }
    s.type(keys);
  }
  return false;
}

Outcome finish(Scenario& s, const std::filesystem::path& folder) {
  Outcome outcome;
  EXPECT_TRUE(atResult(s)) << s.dump();
  outcome.resultScreen = s.screen();
  for (int player = 1; player <= kMaxPlayers; ++player) {
    outcome.scores[player] = s.game().playerScore[player];
  }
  s.press(kEnter);
  EXPECT_EQ(s.text(12, 33, 14), "HOOGSTE SCORES");
  outcome.highScoreFile = fileBytes(folder / "TORVAK.HS");
  outcome.savedGameLeft = std::filesystem::exists(savedGameFile(folder));
  return outcome;
}

void expectSameOutcome(const Outcome& resumed, const Outcome& straight) {
  EXPECT_TRUE(sameScreen(resumed.resultScreen, straight.resultScreen));
  EXPECT_EQ(resumed.scores, straight.scores);
  EXPECT_EQ(resumed.highScoreFile, straight.highScoreFile);
  EXPECT_FALSE(resumed.savedGameLeft);
}

struct Game {
  std::uint64_t seed;
  std::vector<std::string> names;
};

std::unique_ptr<TemporaryDirectory> folderWithHighScores() {
  auto folder = std::make_unique<TemporaryDirectory>(quickFolder());
  putFile(folder->path() / "TORVAK.HS", {});
  return folder;
}

// The waits worth breaking at: the first of each kind, and the last of each kind, which stand in
// the last turn (a draw stands where the game brought one).
std::vector<std::size_t> breakingPoints(const std::vector<WaitPoint>& waits) {
  std::vector<std::size_t> points;
  for (GameWait kind : {GameWait::FirstThrow, GameWait::Hold, GameWait::Lot, GameWait::EndOfTurn}) {
    const auto isKind = [&](const WaitPoint& w) { return w.wait == kind; };
    const auto first = std::find_if(waits.begin(), waits.end(), isKind);
    if (first == waits.end()) continue;
    points.push_back(static_cast<std::size_t>(first - waits.begin()));
    const auto last = std::find_if(waits.rbegin(), waits.rend(), isKind);
    const auto lastIndex = static_cast<std::size_t>(waits.rend() - last - 1);
    if (lastIndex != points.back()) points.push_back(lastIndex);
  }
  return points;
}

const char* nameOf(GameWait wait) {
  switch (wait) {
    case GameWait::FirstThrow:
      return "first throw";
    case GameWait::Lot:
      return "draw";
    case GameWait::Hold:
      return "hold";
    case GameWait::EndOfTurn:
      return "end of turn";
  }
  return "?";
}

TEST(ResumeProperty, AGameBrokenOffAtAnyWaitAndResumedEndsAsTheUnbrokenGame) {
  const Game games[] = {{3, {"Ann"}}, {7, {"Ann", "Bob"}}, {11, {"Ann", "Bob", "Cas", "Dirk"}}};
  std::vector<GameWait> kindsCovered;
  bool lastTurnCovered = false;
  for (const Game& g : games) {
    SCOPED_TRACE(::testing::Message() << "seed " << g.seed);
    const auto straightFolder = folderWithHighScores();
    std::vector<WaitPoint> waits;
    Outcome straight;
    {
      Scenario s(inFolder(straightFolder->path(), g.seed));
      startGame(s, g.names);
      ASSERT_FALSE(play(s, waits, SIZE_MAX));
      straight = finish(s, straightFolder->path());
    }
    for (std::size_t stopAt : breakingPoints(waits)) {
      const WaitPoint& point = waits[stopAt];
      SCOPED_TRACE(::testing::Message() << "broken off at the " << nameOf(point.wait) << " of turn "
                                        << point.turn << ", player " << point.player);
      kindsCovered.push_back(point.wait);
      lastTurnCovered |= point.turn == kTurns;
      const auto folder = folderWithHighScores();
      TextScreen atBreak;
      {
        Scenario s(inFolder(folder->path(), g.seed));
        startGame(s, g.names);
        std::vector<WaitPoint> seen;
        ASSERT_TRUE(play(s, seen, stopAt));
        if (point.wait == GameWait::Lot) {
          ASSERT_TRUE(askingToAbort(s));
        }
        atBreak = s.screen();
      }  // ended under the game, as by a signal
      const std::vector<std::uint8_t> saved = fileBytes(savedGameFile(folder->path()));
      ASSERT_FALSE(saved.empty());
      if (point.wait == GameWait::Lot) {
        // The draw flickers until a key comes; Esc stops it in the abort question, as above.
        {
          Scenario look(inFolder(folder->path(), g.seed));
          look.type("1");
          look.type("J\x1b");
          ASSERT_TRUE(askingToAbort(look));
          EXPECT_TRUE(sameScreen(look.screen(), atBreak));
        }
        putFile(savedGameFile(folder->path()), saved);
      }
      Scenario s(inFolder(folder->path(), g.seed));
      s.type("1");
      ASSERT_TRUE(askingToResume(s));
      if (point.wait == GameWait::Lot) {
        s.type("J\r");  // the draw takes its first number, as it did in the unbroken game
      } else {
        s.type("J");
        EXPECT_TRUE(sameScreen(s.screen(), atBreak));
      }
      std::vector<WaitPoint> rest(waits.begin(), waits.begin() + static_cast<long>(stopAt));
      if (point.wait == GameWait::Lot) rest.push_back(point);
      ASSERT_FALSE(play(s, rest, SIZE_MAX));
      EXPECT_EQ(rest.size(), waits.size());
      expectSameOutcome(finish(s, folder->path()), straight);
    }
  }
  for (GameWait kind : {GameWait::FirstThrow, GameWait::Hold, GameWait::Lot, GameWait::EndOfTurn}) {
    EXPECT_NE(std::find(kindsCovered.begin(), kindsCovered.end(), kind), kindsCovered.end())
        << nameOf(kind);
  }
  EXPECT_TRUE(lastTurnCovered);
}

}  // namespace
}  // namespace torvak::testing
