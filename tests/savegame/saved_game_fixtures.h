/*
 * Supplies the saved game that the codec tests start from and the comparison they end with. Tests
 * copy the state in turn 17, change a few fields and call strike whenever the card or the
 * completed cards change, because the score is stored beside them and has to agree.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/throw_rules.h"
#include "savegame/saved_game_codec.h"

// Saved games a test starts from.
namespace torvak::testing {

// Marks a number by writing it into its own cell, then recomputes the score from completed cards
// and open card. Set cardsCompleted first. Player 2 below has none, so the score is 9 + 14 + 19 +
// 20 + 22 + 23 + 30 = 137.
inline void strike(GameState& game, int player, std::initializer_list<int> numbers) {
  for (int number : numbers) game.scoreCard[player][number] = number;
  game.playerScore[player] = game.cardsCompleted[player] * kFullCardSum + cardSum(game, player);
}

// Two players in turn 17: Bram holds dice 2 and 4 after his third throw.
inline SavedGame holdingInTurn17() {
  SavedGame saved;
  GameState& game = saved.game;
  game.playerCount = 2;
  game.playerNames[1] =
      "Ren\x82"
      "e";
  game.playerNames[2] = "Bram";
  game.turnNumber = 17;
  game.currentPlayer = 2;
  game.throwNumber = 3;
  game.phase = TurnPhase::Holding;
  // Index 0 is unused, so die n stands at index n; the held dice 2 and 4 are the two sixes.
  game.diceValues = {0, 4, 6, 2, 6, 1};
  game.diceHeld = {false, false, true, false, true, false};
  game.cardsCompleted[1] = 1;
  strike(game, 1, {5, 12, 17, 18, 21});
  strike(game, 2, {9, 14, 19, 20, 22, 23, 30});
  saved.wait = GameWait::Hold;
  saved.random = {0x0123456789ABCDEFULL, 42, 0xFEDCBA9876543210ULL, 7};
  saved.reseedCount = 35;
  return saved;
}

inline void expectSameSavedGame(const SavedGame& actual, const SavedGame& expected) {
  const GameState& a = actual.game;
  const GameState& e = expected.game;
  EXPECT_EQ(a.playerCount, e.playerCount);
  for (int player = 1; player <= kMaxPlayers; ++player) {
    // Names beyond the player count are not saved and must come back empty, whatever the original
    // held there.
    EXPECT_EQ(a.playerNames[player], player <= e.playerCount ? e.playerNames[player] : "");
  }
  EXPECT_EQ(a.turnNumber, e.turnNumber);
  EXPECT_EQ(a.currentPlayer, e.currentPlayer);
  EXPECT_EQ(a.throwNumber, e.throwNumber);
  EXPECT_EQ(a.phase, e.phase);
  EXPECT_EQ(a.diceValues, e.diceValues);
  EXPECT_EQ(a.diceHeld, e.diceHeld);
  EXPECT_EQ(a.scoreCard, e.scoreCard);
  EXPECT_EQ(a.cardsCompleted, e.cardsCompleted);
  EXPECT_EQ(a.playerScore, e.playerScore);
  EXPECT_EQ(actual.wait, expected.wait);
  EXPECT_EQ(actual.random, expected.random);
  EXPECT_EQ(actual.reseedCount, expected.reseedCount);
}

}  // namespace torvak::testing
