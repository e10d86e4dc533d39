#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "console/random.h"
#include "game/game_state.h"
#include "game/turn_rules.h"
#include "scores/score_entry.h"

// TORVAK.SAV as bytes. Pure: no files here.
//
// Little-endian throughout. A header of 14 bytes: the magic "TORVAKSV", the format version
// (u16, 1) and the length of the body (u32, 236); the body; a CRC-32 (IEEE) of header and body.
// The body, in this order: player count (u8); per player 1-4 the name's length (u8) and 15 name
// bytes, unused bytes 0; turn, current player, throw number, turn phase, wait (u8 each); the five
// dice (u8 each) and their holds (u8 0/1 each); the cards of players 1-4, numbers 5-30 (u8 each);
// completed cards (u8) and score (u16) per player; the random generator's four words (u64 each)
// and the reseed count (u64).
//
// Version 2 is not a game under way but the scores of one that has ended, on their way into
// TORVAK.HS. Its body (u32 length 309): the number of players (u8); per player 1-4 the name's
// length (u8), 15 name bytes (unused bytes 0) and the score (i32); the 114 bytes TORVAK.HS held
// when they were entered, and the 114 bytes it was about to hold.
namespace torvak {

inline constexpr std::size_t kSavedGameHeaderBytes = 14;
inline constexpr std::size_t kSavedGameBodyBytes = 236;
inline constexpr std::size_t kSavedGameBytes = kSavedGameHeaderBytes + kSavedGameBodyBytes + 4;
inline constexpr std::uint16_t kSavedGameVersion = 1;
inline constexpr std::uint16_t kScoresToEnterVersion = 2;
inline constexpr std::size_t kScoresToEnterBodyBytes =
    1 + 4 * (1 + 15 + 4) + 2 * kHighScoreFileBytes;
inline constexpr std::size_t kScoresToEnterBytes =
    kSavedGameHeaderBytes + kScoresToEnterBodyBytes + 4;
// The longest TORVAK.SAV of any version.
inline constexpr std::size_t kSavedFileMostBytes = std::max(kSavedGameBytes, kScoresToEnterBytes);

// A game as it stood at a wait, with everything it needs to go on identically.
struct SavedGame {
  GameState game;
  GameWait wait = GameWait::FirstThrow;
  Random::State random{};
  std::uint64_t reseedCount = 0;
};

// Why bytes are not a saved game.
enum class SavedGameFault {
  None,
  Truncated,  // shorter than its header and the length it gives
  Magic,
  Version,
  Length,    // a body length that is not this version's, or bytes after the checksum
  Checksum,  // the bytes were changed
  Value,     // well formed, but a state no game can stand in
};

std::vector<std::uint8_t> encodeSavedGame(const SavedGame& saved);

// The CRC-32 that closes the file, over everything before it.
std::uint32_t savedGameChecksum(std::span<const std::uint8_t> bytes);

// Fills `saved` only when the bytes hold a game that can go on from its wait.
SavedGameFault decodeSavedGame(std::span<const std::uint8_t> bytes, SavedGame& saved);

std::vector<std::uint8_t> encodeScoresToEnter(const ScoresToEnter& entry);
// Fills `entry` only when the bytes hold the scores of a game that has ended (version 2).
SavedGameFault decodeScoresToEnter(std::span<const std::uint8_t> bytes, ScoresToEnter& entry);

// Whether the state is one a game can stand in at `wait`: the ranges, the cards and scores
// agreeing, the turn's phase being that wait.
bool isPlayableAt(const GameState& game, GameWait wait);

}  // namespace torvak
