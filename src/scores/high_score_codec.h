#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "scores/high_score_table.h"

// TORVAK.HS as bytes: six records of a 15-byte CP437 name and a signed 32-bit little-endian
// score, nothing else. Pure: no files here.
namespace torvak {

inline constexpr std::size_t kHighScoreNameBytes = 15;
inline constexpr std::size_t kHighScoreRecordBytes = kHighScoreNameBytes + 4;
inline constexpr std::size_t kHighScoreFileBytes = kHighScoreRecordBytes * kHighScoreEntries;

using HighScoreBytes = std::array<std::uint8_t, kHighScoreFileBytes>;

// The table the first 114 bytes describe. Bytes the file lacks read as 0; bytes beyond the sixth
// record are ignored.
HighScoreTable decodeHighScores(std::span<const std::uint8_t> bytes);

// The six records of `table`; names padded with spaces or cut to 15 bytes.
HighScoreBytes encodeHighScores(const HighScoreTable& table);

}  // namespace torvak
