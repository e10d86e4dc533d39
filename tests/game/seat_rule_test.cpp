#include "game/seat_rule.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace torvak {
namespace {

const KeyOrigin kHost{true, 0};
const KeyOrigin kWatcher{false, 0};
KeyOrigin seat(int n) {
  return KeyOrigin{false, n};
}

const Key kEnter = characterKey(keycode::kEnter);
const Key kEscape = characterKey(keycode::kEscape);
const Key kDie = characterKey('3');
const Key kLetter = characterKey('a');
const Key kYes = characterKey('J');
const Key kLeft = extendedKey(scancode::kLeft);
const Key kUnknown = extendedKey(scancode::kUnknown);

std::string describe(const TableMoment& moment, const KeyOrigin& origin, const Key& key) {
  std::ostringstream text;
  text << "wait " << static_cast<int>(moment.wait) << " of player " << moment.player << ", ";
  if (origin.hostKeyboard) {
    text << "host";
  } else {
    text << "seat " << origin.seat;
  }
  text << ", key";
  for (const char c : key) text << ' ' << static_cast<int>(static_cast<unsigned char>(c));
  return text.str();
}

TEST(SeatRule, WhoseKeysCountAtEachWait) {
  constexpr auto C = KeyVerdict::Counts;
  constexpr auto R = KeyVerdict::Refused;
  struct Case {
    TableMoment moment;
    KeyOrigin origin;
    Key key;
    KeyVerdict expected;
  };
  const Case cases[] = {
      // The host's keyboard counts everywhere, Escape and the abort question included.
      {{TableWait::Other, 0}, kHost, characterKey('1'), C},
      {{TableWait::PlayerName, 2}, kHost, kLetter, C},
      {{TableWait::Hold, 3}, kHost, kDie, C},
      {{TableWait::Hold, 3}, kHost, kEscape, C},
      {{TableWait::AbortQuestion, 1}, kHost, kYes, C},
      {{TableWait::EndOfTurn, 4}, kHost, kUnknown, C},
      // A seat's device counts while its player's name is asked ...
      {{TableWait::PlayerName, 2}, seat(2), kLetter, C},
      {{TableWait::PlayerName, 2}, seat(2), kLeft, C},
      {{TableWait::PlayerName, 2}, seat(2), kEnter, C},
      {{TableWait::PlayerName, 2}, seat(1), kLetter, R},
      {{TableWait::PlayerName, 2}, seat(3), kEnter, R},
      // ... and through its player's turn, keys the game itself refuses too (it beeps for all).
      {{TableWait::FirstThrow, 1}, seat(1), kEnter, C},
      {{TableWait::FirstThrow, 1}, seat(2), kEnter, R},
      {{TableWait::Hold, 3}, seat(3), kDie, C},
      {{TableWait::Hold, 3}, seat(3), kLetter, C},
      {{TableWait::Hold, 3}, seat(4), kDie, R},
      {{TableWait::Lot, 2}, seat(2), kEnter, C},
      {{TableWait::Lot, 2}, seat(1), kEnter, R},
      {{TableWait::EndOfTurn, 4}, seat(4), kLetter, C},
      {{TableWait::EndOfTurn, 4}, seat(4), kUnknown, C},
      {{TableWait::EndOfTurn, 4}, seat(1), kLetter, R},
      // Between those waits (the dice roll, a throw is scored) keys typed ahead are its too.
      {{TableWait::Turn, 2}, seat(2), kDie, C},
      {{TableWait::Turn, 2}, seat(2), kEnter, C},
      {{TableWait::Turn, 2}, seat(3), kEnter, R},
      {{TableWait::Turn, 2}, seat(2), kEscape, R},
      {{TableWait::Turn, 2}, kHost, kEscape, C},
      // Escape leads to leaving or breaking off the game: the host's alone, even in one's turn.
      {{TableWait::PlayerName, 2}, seat(2), kEscape, R},
      {{TableWait::FirstThrow, 1}, seat(1), kEscape, R},
      {{TableWait::Hold, 3}, seat(3), kEscape, R},
      {{TableWait::Lot, 2}, seat(2), kEscape, R},
      {{TableWait::EndOfTurn, 4}, seat(4), kEscape, R},
      // The question that ends the game is the host's, whoever's turn it came in.
      {{TableWait::AbortQuestion, 1}, seat(1), kYes, R},
      {{TableWait::AbortQuestion, 1}, seat(1), characterKey('N'), R},
      // Menus and the other screens: only the host.
      {{TableWait::Other, 0}, seat(1), characterKey('1'), R},
      {{TableWait::Other, 1}, seat(1), kEnter, R},
      // Watchers never, and no seat outside 1..4.
      {{TableWait::Hold, 1}, kWatcher, kDie, R},
      {{TableWait::PlayerName, 1}, kWatcher, kLetter, R},
      {{TableWait::Hold, 5}, seat(5), kDie, R},
      {{TableWait::Hold, -1}, seat(-1), kDie, R},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(judgeKey(c.moment, c.origin, c.key), c.expected)
        << describe(c.moment, c.origin, c.key);
  }
}

TEST(SeatRule, TheGameWaitsOfATurnBelongToTheCurrentPlayer) {
  GameState game;
  game.playerCount = 3;
  game.currentPlayer = 2;
  struct Case {
    GameWait wait;
    TableWait expected;
  };
  const Case cases[] = {{GameWait::FirstThrow, TableWait::FirstThrow},
                        {GameWait::Hold, TableWait::Hold},
                        {GameWait::Lot, TableWait::Lot},
                        {GameWait::EndOfTurn, TableWait::EndOfTurn}};
  for (const Case& c : cases) {
    const TableMoment moment = turnMoment(game, c.wait);
    EXPECT_EQ(moment.wait, c.expected);
    EXPECT_EQ(moment.player, 2);
    EXPECT_EQ(judgeKey(moment, seat(2), kEnter), KeyVerdict::Counts);
    EXPECT_EQ(judgeKey(moment, seat(3), kEnter), KeyVerdict::Refused);
  }
  EXPECT_EQ(turnMoment(game, std::nullopt), (TableMoment{TableWait::Turn, 2}));
}

}  // namespace
}  // namespace torvak
