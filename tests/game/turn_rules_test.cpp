/*
 * Checks the turn's state machine on plain GameState values, without a screen or keys. waitAhead
 * tells which wait, if any, the current step begins with, and moveToNextStep then advances phase,
 * throw, player and turn. A table tests single steps, and a loop plays whole games to count steps
 * and waits. The remaining tests cover the reset by startNewGame and the list from finalScores.
 */
#include "game/turn_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace torvak {
namespace {

// The four values that together say where a game stands, so that one comparison checks a whole
// step.
struct Position {
  TurnPhase phase;
  int throwNumber;
  int currentPlayer;
  int turnNumber;

  bool operator==(const Position&) const = default;
};

// GoogleTest prints a Position through this operator when a comparison fails; it must stay in the
// type's namespace to be found.
std::ostream& operator<<(std::ostream& out, const Position& p) {
  return out << "phase " << static_cast<int>(p.phase) << ", throw " << p.throwNumber << ", player "
             << p.currentPlayer << ", turn " << p.turnNumber;
}

Position positionOf(const GameState& game) {
  return {game.phase, game.throwNumber, game.currentPlayer, game.turnNumber};
}

// One step of the game: the state before it, the wait it should begin with, and the position after
// it.
struct TransitionCase {
  const char* what;
  Position from;
  int playerCount;
  std::array<int, kDice + 1> dice;  // dice 1..5; index 0 carries nothing
  bool totalStruck;                 // the dice's total is struck on the current card
  std::optional<GameWait> wait;     // the wait the step begins with
  Position to;
};

// Totals 15 without being five equal dice, so it never calls for the lot, even when 15 is struck.
constexpr std::array<int, kDice + 1> kMixed = {0, 1, 2, 3, 4, 5};
constexpr std::array<int, kDice + 1> kFiveSixes = {0, 6, 6, 6, 6, 6};

// A turn goes from Starting to Throwing and Scoring, then through Holding back to Throwing until
// the fifth throw leads to Ending. The throw number rises on leaving Holding and keeps its 5 after
// Ending, until the Starting step sets it to 1. The turn number rises only when the last player is
// done: with two players, player 2 in turn 7 is followed by player 1 in turn 8.
const TransitionCase kTransitions[] = {
    {"a turn begins at throw 1 whatever the last one left",
     {TurnPhase::Starting, 5, 2, 9},
     3,
     kMixed,
     false,
     std::nullopt,
     {TurnPhase::Throwing, 1, 2, 9}},
    {"the first throw waits for Enter",
     {TurnPhase::Throwing, 1, 1, 1},
     1,
     kMixed,
     false,
     GameWait::FirstThrow,
     {TurnPhase::Scoring, 1, 1, 1}},
    {"a later throw follows the holding at once",
     {TurnPhase::Throwing, 3, 1, 1},
     1,
     kMixed,
     false,
     std::nullopt,
     {TurnPhase::Scoring, 3, 1, 1}},
    {"holding follows throws 1 to 4",
     {TurnPhase::Scoring, 4, 1, 1},
     1,
     kMixed,
     false,
     std::nullopt,
     {TurnPhase::Holding, 4, 1, 1}},
    {"the fifth throw ends the turn",
     {TurnPhase::Scoring, 5, 1, 1},
     1,
     kMixed,
     false,
     std::nullopt,
     {TurnPhase::Ending, 5, 1, 1}},
    {"five equal dice on a struck total wait for the lot",
     {TurnPhase::Scoring, 2, 1, 1},
     1,
     kFiveSixes,
     true,
     GameWait::Lot,
     {TurnPhase::Holding, 2, 1, 1}},
    {"five equal dice on an open total are scored at once",
     {TurnPhase::Scoring, 2, 1, 1},
     1,
     kFiveSixes,
     false,
     std::nullopt,
     {TurnPhase::Holding, 2, 1, 1}},
    {"any other struck total is scored at once",
     {TurnPhase::Scoring, 5, 1, 1},
     1,
     kMixed,
     true,
     std::nullopt,
     {TurnPhase::Ending, 5, 1, 1}},
    {"holding waits, then the next throw",
     {TurnPhase::Holding, 4, 1, 1},
     1,
     kMixed,
     false,
     GameWait::Hold,
     {TurnPhase::Throwing, 5, 1, 1}},
    {"the end of a turn passes to the next player",
     {TurnPhase::Ending, 5, 1, 7},
     2,
     kMixed,
     false,
     GameWait::EndOfTurn,
     {TurnPhase::Starting, 5, 2, 7}},
    {"after the last player the next turn begins",
     {TurnPhase::Ending, 5, 2, 7},
     2,
     kMixed,
     false,
     GameWait::EndOfTurn,
     {TurnPhase::Starting, 5, 1, 8}},
    {"a single player's turns follow each other",
     {TurnPhase::Ending, 5, 1, 50},
     1,
     kMixed,
     false,
     GameWait::EndOfTurn,
     {TurnPhase::Starting, 5, 1, 51}},
};

TEST(TurnRules, EachStepBeginsWithItsWaitAndLeadsToTheNext) {
  for (const TransitionCase& c : kTransitions) {
    SCOPED_TRACE(c.what);
    GameState game;
    game.playerCount = c.playerCount;
    game.phase = c.from.phase;
    game.throwNumber = c.from.throwNumber;
    game.currentPlayer = c.from.currentPlayer;
    game.turnNumber = c.from.turnNumber;
    game.diceValues = c.dice;
    // Dice 2 and 4 are held beforehand, to see which steps release them.
    game.diceHeld = {false, false, true, false, true, false};
    int total = 0;
    for (int die = 1; die <= kDice; ++die) total += c.dice[die];
    // Strikes the dice's own total, 15 for the mixed dice or 30 for the sixes, on the card of the
    // player whose step it is.
    if (c.totalStruck) game.scoreCard[c.from.currentPlayer][total] = total;

    // Asked before the move, because the wait belongs to the step about to be taken; afterwards
    // the state already describes the next one.
    EXPECT_EQ(waitAhead(game), c.wait);
    moveToNextStep(game);
    EXPECT_EQ(positionOf(game), c.to);
    if (c.from.phase == TurnPhase::Starting) {
      for (int die = 1; die <= kDice; ++die) EXPECT_FALSE(game.diceHeld[die]) << die;
    } else {
      EXPECT_TRUE(game.diceHeld[2] && game.diceHeld[4]);  // only the turn's start frees them
    }
  }
}

TEST(TurnRules, AWholeGameHasSixteenStepsAndSixWaitsPerPlayerTurn) {
  for (int players = 1; players <= kMaxPlayers; ++players) {
    SCOPED_TRACE(players);
    GameState game;
    game.playerCount = players;
    game.diceValues = kMixed;  // a total that is scored at once
    startNewGame(game);
    std::map<GameWait, int> waits;
    int steps = 0;
    // Leaving the last player's Ending step raises the turn number past kTurns, which ends the
    // loop.
    while (game.turnNumber <= kTurns) {
      if (const auto wait = waitAhead(game)) ++waits[*wait];
      moveToNextStep(game);
      ++steps;
    }
    const int playerTurns = kTurns * players;
    // Per player turn: one Starting, five Throwing, five Scoring, four Holding and one Ending
    // step, 16 in all.
    EXPECT_EQ(steps, 16 * playerTurns);
    EXPECT_EQ(waits[GameWait::FirstThrow], playerTurns);
    // Holding follows throws 1 to 4 only, hence four waits; with the first throw and the end of
    // the turn that makes six.
    EXPECT_EQ(waits[GameWait::Hold], 4 * playerTurns);
    EXPECT_EQ(waits[GameWait::EndOfTurn], playerTurns);
    // The lot was never counted, so the map creates its entry here with 0.
    EXPECT_EQ(waits[GameWait::Lot], 0);
    EXPECT_EQ(positionOf(game), (Position{TurnPhase::Starting, 5, 1, kTurns + 1}));
  }
}

TEST(TurnRules, ANewGameClearsScoresAndCardsAndKeepsThePlayers) {
  GameState game;
  game.playerCount = 2;
  game.playerNames = {"", "Ann", "Bob"};
  game.turnNumber = 51;
  game.currentPlayer = 2;
  game.throwNumber = 4;
  game.phase = TurnPhase::Holding;
  // Fills every player's slot, also those beyond the two who play, with leftovers to clear: player
  // 1 gets number 6 struck, player 2 number 7.
  for (int player = 1; player <= kMaxPlayers; ++player) {
    game.playerScore[player] = 100 * player;
    game.cardsCompleted[player] = player;
    game.scoreCard[player][5 + player] = 5 + player;
  }
  startNewGame(game);
  // The throw number is back at 1 as well, although the Starting step would set it anyway.
  EXPECT_EQ(positionOf(game), (Position{TurnPhase::Starting, 1, 1, 1}));
  for (int player = 1; player <= kMaxPlayers; ++player) {
    SCOPED_TRACE(player);
    EXPECT_EQ(game.playerScore[player], 0);
    EXPECT_EQ(game.cardsCompleted[player], 0);
    for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
      EXPECT_EQ(game.scoreCard[player][number], 0) << number;
    }
  }
  EXPECT_EQ(game.playerCount, 2);
  EXPECT_EQ(game.playerNames[2], "Bob");
}

TEST(TurnRules, FinalScoresListThePlayersInOrder) {
  GameState game;
  game.playerNames = {"", "Ann", "Bob", "Cor", "Dirk"};
  game.playerScore = {0, 300, 7000, 0, 455};
  // Turns the scores into pairs, which GoogleTest can compare and print without operators for
  // PlayerScore.
  const auto entries = [](const std::vector<PlayerScore>& scores) {
    std::vector<std::pair<std::string, std::int32_t>> result;
    for (const PlayerScore& score : scores) result.emplace_back(score.name, score.score);
    return result;
  };
  using Entries = std::vector<std::pair<std::string, std::int32_t>>;
  game.playerCount = 3;
  // The order is that of the players and not of the scores: Bob's 7000 stays second, and Cor is
  // listed with 0. Dirk is left out because only three play.
  EXPECT_EQ(entries(finalScores(game)), (Entries{{"Ann", 300}, {"Bob", 7000}, {"Cor", 0}}));
  game.playerCount = 1;
  EXPECT_EQ(entries(finalScores(game)), (Entries{{"Ann", 300}}));
  game.playerCount = 9;  // a state no game reaches gives no more than four
  EXPECT_EQ(entries(finalScores(game)).size(), 4u);
  game.playerCount = 0;
  EXPECT_TRUE(finalScores(game).empty());
}

}  // namespace
}  // namespace torvak
