#pragma once

#include <array>
#include <string>

namespace torvak {

inline constexpr int kMaxPlayers = 4;
inline constexpr int kDice = 5;
inline constexpr int kTurns = 50;
inline constexpr int kLowestNumber = 5;
inline constexpr int kHighestNumber = 30;
inline constexpr int kFullCardSum = 455;  // 5 + 6 + ... + 30

// Who plays, whose turn and throw it is, the dice, the cards and the scores. Arrays are indexed
// from 1 as players, dice and card numbers are counted; index 0 carries nothing.
struct GameState {
  int playerCount = 1;
  std::array<std::string, kMaxPlayers + 1> playerNames{};  // CP437 text
  int turnNumber = 1;
  int currentPlayer = 1;
  int throwNumber = 1;
  std::array<int, kDice + 1> diceValues{};
  std::array<int, kDice + 1> diceHeld{};  // 0 free, 1 held
  // 0: the number is open; the number itself: struck.
  std::array<std::array<int, kHighestNumber + 1>, kMaxPlayers + 1> scoreCard{};
  std::array<int, kMaxPlayers + 1> cardsCompleted{};
  std::array<int, kMaxPlayers + 1> playerScore{};
  int cardCompleted = 0;
};

}  // namespace torvak
