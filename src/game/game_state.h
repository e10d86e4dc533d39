#pragma once

#include <array>
#include <string>

namespace torvak {

inline constexpr int kMaxPlayers = 4;
inline constexpr int kDice = 5;
inline constexpr int kTurns = 50;
inline constexpr int kThrowsPerTurn = 5;
inline constexpr int kLowestNumber = 5;
inline constexpr int kHighestNumber = 30;
inline constexpr int kFullCardSum = 455;  // 5 + 6 + ... + 30

// Where a player's turn stands; with the turn, player and throw numbers it says what the game
// does next, so a game can go on from any of these points.
enum class TurnPhase {
  Starting,  // the turn has not begun: reseed, show the turn and the card, release the dice
  Throwing,  // throw `throwNumber` is next (the first one waits for Enter)
  Scoring,   // the dice of throw `throwNumber` lie on the table; scoring them is next
  Holding,   // between throw `throwNumber` and the next: the player holds dice
  Ending,    // all five throws are done: "Druk op een toets"
};

// Who plays, whose turn and throw it is, the dice, the cards and the scores. Arrays are indexed
// from 1 as players, dice and card numbers are counted; index 0 carries nothing.
struct GameState {
  int playerCount = 1;
  std::array<std::string, kMaxPlayers + 1> playerNames{};  // CP437 text
  int turnNumber = 1;
  int currentPlayer = 1;
  int throwNumber = 1;
  TurnPhase phase = TurnPhase::Starting;
  std::array<int, kDice + 1> diceValues{};
  std::array<bool, kDice + 1> diceHeld{};
  // 0: the number is open; the number itself: struck.
  std::array<std::array<int, kHighestNumber + 1>, kMaxPlayers + 1> scoreCard{};
  std::array<int, kMaxPlayers + 1> cardsCompleted{};
  std::array<int, kMaxPlayers + 1> playerScore{};
  bool cardCompleted = false;  // the last throw filled the card
};

}  // namespace torvak
