/*
 * Checks join codes from random bytes to what a person types. A code is ten letters, shown as two
 * groups of five with a hyphen. The tests go through formatting, parsing, comparing and drawing,
 * and the last one joins them up by parsing freshly drawn codes.
 */
#include "console/net/join_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace torvak::net {
namespace {

// Fills a code without parseJoinCode, so that formatting and comparing are tested apart from
// parsing. Nothing is checked: letters must be at least as long as the code.
JoinCode codeOf(std::string_view letters) {
  JoinCode code;
  for (std::size_t i = 0; i < code.letters.size(); ++i) code.letters[i] = letters[i];
  return code;
}

TEST(JoinCode, HoldsAtLeastFortyBitsInLettersWithoutLookAlikes) {
  // With 23 letters, each holds about 4.52 bits, so ten hold about 45.
  EXPECT_GE(JoinCode::kLength * std::log2(JoinCode::kLetters.size()), 40.0);
  for (const char c : std::string_view("IOQ0123456789")) {
    EXPECT_EQ(JoinCode::kLetters.find(c), std::string_view::npos) << c;
  }
  EXPECT_EQ(formatJoinCode(codeOf("KTVZMHPBXR")), "KTVZM-HPBXR");
}

TEST(JoinCode, ReadsWhatAPersonTypes) {
  struct Case {
    const char* typed;
    const char* expected;  // nullptr: refused
  };
  // Either case is read, and spaces around the code are ignored. Between the groups one hyphen,
  // one space or nothing may stand; a second hyphen, one in another place or a line break is
  // refused.
  const Case cases[] = {
      {"KTVZM-HPBXR", "KTVZM-HPBXR"},
      {"ktvzm-hpbxr", "KTVZM-HPBXR"},
      {"KtVzMhPbXr", "KTVZM-HPBXR"},
      {"ktvzm hpbxr", "KTVZM-HPBXR"},
      {"  KTVZM-HPBXR  ", "KTVZM-HPBXR"},
      {"", nullptr},
      {"KTVZM-HPBX", nullptr},
      {"KTVZM-HPBXRA", nullptr},
      {"KTVZ-MHPBXR", nullptr},
      {"KTVZM--HPBXR", nullptr},
      {"KTVZM-HPBXR-", nullptr},
      {"-KTVZMHPBXR", nullptr},
      {"KTVZM-HPBXO", nullptr},  // O, I and Q are not in the alphabet
      {"ITVZM-HPBXR", nullptr},
      {"QTVZM-HPBXR", nullptr},
      {"KTVZM-HPBX1", nullptr},
      {"KTVZM_HPBXR", nullptr},
      {"KTVZM-HPBX\xc3\xa9", nullptr},
      {"KTVZM\nHPBXR", nullptr},
  };
  for (const Case& c : cases) {
    const auto parsed = parseJoinCode(c.typed);
    if (!c.expected) {
      EXPECT_FALSE(parsed.has_value()) << c.typed;
    } else {
      ASSERT_TRUE(parsed.has_value()) << c.typed;
      EXPECT_EQ(formatJoinCode(*parsed), c.expected);
    }
  }
}

TEST(JoinCode, ComparesEveryLetter) {
  const JoinCode code = codeOf("KTVZMHPBXR");
  EXPECT_TRUE(sameJoinCode(code, code));
  for (std::size_t i = 0; i < code.letters.size(); ++i) {
    JoinCode other = code;
    // A letter that is already A becomes B, so the copy differs at place i whatever the code
    // holds.
    other.letters[i] = other.letters[i] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(sameJoinCode(code, other)) << i;
  }
}

TEST(JoinCode, DrawsEachLetterFromTheBytesWithoutBias) {
  // Bytes 253..255 would favour the first three letters: they are drawn again.
  std::vector<std::uint8_t> bytes = {253, 254, 255, 0, 1, 22, 23, 45, 46, 252, 100, 230, 21, 9};
  // Each byte below 253, which is 11 times 23, gives the letter at its remainder by 23: 22 gives
  // Z, 23 gives A again, and 100 leaves 8, which is J. The tenth letter comes from 21, so the
  // final 9 is left over.
  auto code = joinCodeFromBytes(bytes);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(formatJoinCode(*code), "ABZAZ-AZJAY");
  // Too few usable bytes give no code at all, not a short one: here none can be used, and below
  // nine make only nine letters.
  EXPECT_FALSE(joinCodeFromBytes(std::vector<std::uint8_t>(20, 255)).has_value());
  EXPECT_FALSE(joinCodeFromBytes(std::vector<std::uint8_t>(9, 0)).has_value());
}

TEST(JoinCode, FreshCodesDifferAndUseTheWholeAlphabet) {
  std::set<std::string> seen;
  std::set<char> letters;
  for (int i = 0; i < 300; ++i) {
    const auto code = newJoinCode();
    ASSERT_TRUE(code.has_value());
    const std::string text = formatJoinCode(*code);
    EXPECT_TRUE(parseJoinCode(text).has_value()) << text;
    seen.insert(text);
    letters.insert(code->letters.begin(), code->letters.end());
  }
  // With some 4.1e13 possible codes, a repeat among 300 even draws is next to impossible, and so
  // is a letter missing from 3000.
  EXPECT_EQ(seen.size(), 300u);
  EXPECT_EQ(letters.size(), JoinCode::kLetters.size());
}

}  // namespace
}  // namespace torvak::net
