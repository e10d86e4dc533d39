/*
 * Checks the final ranking by running showFinalResult on a hand-filled GameState and reading the
 * places back from the screen, one row per place from row 15 down.
 */
#include "game/result.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/test_keys.h"
#include "frame/direct_frame.h"
#include "frame/screen_text.h"

namespace torvak::testing {
namespace {

TEST(FinalResult, RanksPlayersByScoreWithTheExchangeSort) {
  struct Case {
    std::vector<int> scores;        // players 1..n
    std::vector<int> placesPlayer;  // player of place 1..n
  };
  // Ties follow the swaps and not the player order: with 100, 100, 200 players 1 and 3 change
  // places, which leaves player 2 ahead of player 1. A stable sort would give 3, 1, 2.
  const Case cases[] = {
      {{250}, {1}},
      {{300, 500, 400}, {2, 3, 1}},
      {{100, 100}, {1, 2}},
      {{100, 100, 200}, {3, 2, 1}},
      {{100, 200, 100}, {2, 1, 3}},
      {{0, 7000, 30, 455}, {2, 4, 3, 1}},
  };
  // Index 0 is a filler so that the index is the player number; the longest name fills the
  // 15-column field exactly.
  const char* names[] = {"", "Ann", "Bob", "ABCDEFGHIJKLMNO", "D"};
  for (const Case& c : cases) {
    DirectFrame d;
    GameState game;
    game.playerCount = static_cast<int>(c.scores.size());
    for (int p = 1; p <= game.playerCount; ++p) {
      game.playerNames[p] = names[p];
      game.playerScore[p] = c.scores[p - 1];
    }
    d.keys({kEsc});  // any key ends it, Esc too
    // Tells a real return from a stop at a wait, since `run` comes back after both.
    bool returned = false;
    d.run([&](Program& program) {
      showFinalResult(program, game);
      returned = true;
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(d.text(12, 37, 7), "UITSLAG");
    EXPECT_EQ(d.text(21, 32, 17), "Druk op een toets");
    EXPECT_EQ(d.text(5, 12, 2), "▓▓");
    EXPECT_EQ(d.screen().at(15, 25).attr, 0x4F);
    for (int place = 1; place <= 4; ++place) {
      const int row = 14 + place;
      if (place > game.playerCount) {
        EXPECT_EQ(d.text(row, 5, 71), std::string(71, ' '));
        continue;
      }
      const int player = c.placesPlayer[place - 1];
      EXPECT_EQ(d.text(row, 25, 5), " " + std::to_string(place) + ".  ");
      EXPECT_EQ(d.text(row, 30, 15), std::string(names[player]) +
                                         std::string(15 - std::string(names[player]).size(), ' '));
      EXPECT_EQ(d.text(row, 47, 7), rightAligned(game.playerScore[player], 7));
    }
  }
}

TEST(FinalResult, ZeroShowsAsSixBlanksAndADigit) {
  DirectFrame d;
  GameState game;
  game.playerCount = 1;
  game.playerNames[1] = "Ann";
  game.playerScore[1] = 0;
  // No key is given, so the routine stops at its wait with the ranking still on screen.
  d.run([&game](Program& program) { showFinalResult(program, game); });
  EXPECT_EQ(d.text(15, 47, 7), "      0");
}

}  // namespace
}  // namespace torvak::testing
