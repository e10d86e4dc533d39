/*
 * Decides whose key presses count at a given point of the game. turnMoment turns the game's
 * current wait into a moment that belongs to the current player, and judgeKey checks a key's
 * origin against such a moment.
 */
#include "game/seat_rule.h"

namespace torvak {

TableMoment turnMoment(const GameState& game, std::optional<GameWait> wait) {
  TableMoment moment{TableWait::Turn, game.currentPlayer};
  // Without a wait the moment stays at Turn, which still belongs to the current player.
  if (!wait) return moment;
  switch (*wait) {
    case GameWait::FirstThrow:
      moment.wait = TableWait::FirstThrow;
      break;
    case GameWait::Hold:
      moment.wait = TableWait::Hold;
      break;
    case GameWait::Lot:
      moment.wait = TableWait::Lot;
      break;
    case GameWait::EndOfTurn:
      moment.wait = TableWait::EndOfTurn;
      break;
  }
  return moment;
}

KeyVerdict judgeKey(const TableMoment& moment, const KeyOrigin& origin, const Key& key) {
  // Has to come first: the host's keys count in every moment, Escape included, and need no seat.
  if (origin.hostKeyboard) return KeyVerdict::Counts;
  if (origin.seat < 1 || origin.seat > kMaxPlayers || key.empty()) return KeyVerdict::Refused;
  if (isCharacter(key, keycode::kEscape)) return KeyVerdict::Refused;
  switch (moment.wait) {
    case TableWait::PlayerName:
    case TableWait::FirstThrow:
    case TableWait::Hold:
    case TableWait::Lot:
    case TableWait::EndOfTurn:
    case TableWait::Turn:
      // While player 2 holds dice, a 3 from seat 2 counts and the same key from seat 1 is refused.
      return moment.player == origin.seat ? KeyVerdict::Counts : KeyVerdict::Refused;
    // These moments belong to no seat, so a device's key is refused even from the current player.
    case TableWait::AbortQuestion:
    case TableWait::Other:
      break;
  }
  return KeyVerdict::Refused;
}

}  // namespace torvak
