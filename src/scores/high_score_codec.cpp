/*
 * Converts the table to its 114 bytes and back with one layout: record k, counted from 1, starts
 * at byte 19 * (k - 1), and its score at byte 15 of the record. A table that was decoded encodes
 * to the same 114 bytes, which is what lets score_entry.cpp compare tables as bytes.
 */
#include "scores/high_score_codec.h"

#include <algorithm>

namespace torvak {

HighScoreTable decodeHighScores(std::span<const std::uint8_t> bytes) {
  HighScoreBytes record{};
  // The zeroed record takes what there is, so the loop can read six records without checking
  // lengths.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kHighScoreFileBytes), record.begin());
  HighScoreTable table;
  for (int k = 1; k <= kHighScoreEntries; ++k) {
    const std::uint8_t* field = record.data() + kHighScoreRecordBytes * (k - 1);
    table.names[k].assign(reinterpret_cast<const char*>(field), kHighScoreNameBytes);
    const std::uint8_t* score = field + kHighScoreNameBytes;
    // Each byte is widened before its shift, since a plain int could overflow at << 24. The bytes
    // 2C 01 00 00 give 300, and four times FF gives -1.
    const std::uint32_t raw = std::uint32_t{score[0]} | std::uint32_t{score[1]} << 8 |
                              std::uint32_t{score[2]} << 16 | std::uint32_t{score[3]} << 24;
    table.values[k] = static_cast<std::int32_t>(raw);
  }
  return table;
}

HighScoreBytes encodeHighScores(const HighScoreTable& table) {
  HighScoreBytes bytes;
  bytes.fill(' ');
  for (int k = 1; k <= kHighScoreEntries; ++k) {
    std::uint8_t* field = bytes.data() + kHighScoreRecordBytes * (k - 1);
    const std::string& name = table.names[k];
    std::copy_n(name.begin(), std::min(name.size(), kHighScoreNameBytes), field);
    // Shifting an unsigned copy gives a negative score its two's complement bytes.
    const auto raw = static_cast<std::uint32_t>(table.values[k]);
    std::uint8_t* score = field + kHighScoreNameBytes;
    for (int i = 0; i < 4; ++i) score[i] = static_cast<std::uint8_t>(raw >> (8 * i));
  }
  return bytes;
}

}  // namespace torvak
