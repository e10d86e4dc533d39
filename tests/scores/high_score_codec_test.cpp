/*
 * Pins down the bytes of the score file by encoding tables, decoding byte strings and sending
 * tables through both. The file is six records of 19 bytes, 15 for the name and 4 for the score,
 * 114 in all. Table entries are numbered from 1, so record k starts at byte 19 * (k - 1).
 */
#include "scores/high_score_codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace torvak {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(HighScoreCodec, RecordLayoutIsNameThenLittleEndianScore) {
  HighScoreTable table;
  table.names[1] = "Anna";
  // Four different bytes, so that any wrong byte order shows.
  table.values[1] = 0x01020304;
  table.names[6] = "Zoe";
  table.values[6] = -2;
  const HighScoreBytes bytes = encodeHighScores(table);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 15), "Anna           ");
  EXPECT_EQ(std::vector<int>(bytes.begin() + 15, bytes.begin() + 19),
            (std::vector<int>{4, 3, 2, 1}));
  // Record 6 starts at 5 * 19 = 95 and its score at 95 + 15 = 110. The score -2 is 0xFFFFFFFE in
  // two's complement, stored lowest byte first.
  EXPECT_EQ(std::string(bytes.begin() + 95, bytes.begin() + 110), "Zoe            ");
  EXPECT_EQ(std::vector<int>(bytes.begin() + 110, bytes.end()),
            (std::vector<int>{0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(HighScoreCodec, NamesRoundTripAsFifteenBytes) {
  HighScoreTable table;
  table.names[1] = "Abcdefghijklmno";                          // exactly 15: stored whole
  table.names[2] = "Jo";                                       // short: padded with spaces
  table.names[3] = "Abcdefghijklmnopqrs";                      // too long: cut to 15
  // The explicit length 4 keeps the leading zero byte, which would otherwise end the string at
  // once.
  table.names[4] = std::string("\0\x07\x1B\xFF", 4) + "\x82";  // any byte is kept as it is
  const HighScoreTable back = decodeHighScores(encodeHighScores(table));
  EXPECT_EQ(back.names[1], "Abcdefghijklmno");
  EXPECT_EQ(back.names[2], "Jo             ");
  EXPECT_EQ(back.names[3], "Abcdefghijklmno");
  EXPECT_EQ(back.names[4], std::string("\0\x07\x1B\xFF\x82", 5) + std::string(10, ' '));
  EXPECT_EQ(back.names[5], std::string(15, ' '));  // an entry never set is a blank name
}

TEST(HighScoreCodec, ScoresRoundTripOverTheWholeRange) {
  HighScoreTable table;
  // The first element only fills slot 0, as the loop starts at 1.
  const std::int32_t scores[] = {0, 0, -1, INT_MAX, INT_MIN, 1234, -1234};
  for (int k = 1; k <= kHighScoreEntries; ++k) table.values[k] = scores[k];
  EXPECT_EQ(decodeHighScores(encodeHighScores(table)).values, table.values);
}

TEST(HighScoreCodec, MissingBytesReadAsZero) {
  const HighScoreTable empty = decodeHighScores({});
  for (int k = 1; k <= kHighScoreEntries; ++k) {
    // Missing name bytes become zeros, unlike the spaces that encoding pads with, so a cut-off
    // file can be told from a blank name.
    EXPECT_EQ(empty.names[k], std::string(15, '\0'));
    EXPECT_EQ(empty.values[k], 0);
  }
  // 50 bytes: records 1 and 2 whole, record 3 has 12 name bytes, then zeros.
  std::vector<std::uint8_t> file = bytesOf("Anna           ");
  file.insert(file.end(), {100, 0, 0, 0});
  for (char c : std::string("Bob            ")) file.push_back(c);
  file.insert(file.end(), {90, 0, 0, 0});
  for (char c : std::string("Carolientje!")) file.push_back(c);
  ASSERT_EQ(file.size(), 50u);
  const HighScoreTable table = decodeHighScores(file);
  EXPECT_EQ(table.names[2], "Bob            ");
  EXPECT_EQ(table.values[2], 90);
  EXPECT_EQ(table.names[3], std::string("Carolientje!") + std::string(3, '\0'));
  // The third score would start at 38 + 15 = 53, past the end of the 50 bytes, so it is zero as a
  // whole.
  EXPECT_EQ(table.values[3], 0);
  EXPECT_EQ(table.names[4], std::string(15, '\0'));
}

TEST(HighScoreCodec, BytesAfterTheSixthRecordAreIgnored) {
  HighScoreTable table;
  table.names[6] = "Last";
  table.values[6] = 7;
  const HighScoreBytes records = encodeHighScores(table);
  std::vector<std::uint8_t> file(records.begin(), records.end());
  // The last record is the one checked because it borders on the surplus bytes.
  file.insert(file.end(), 40, 0xAB);
  const HighScoreTable back = decodeHighScores(file);
  EXPECT_EQ(back.names[6], "Last           ");
  EXPECT_EQ(back.values[6], 7);
}

}  // namespace
}  // namespace torvak
