#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvak {
namespace {

const Key kEsc = characterKey(keycode::kEscape);
const Key kUnknown = extendedKey(scancode::kUnknown);
Key ext(std::uint8_t scan) {
  return extendedKey(scan);
}
Key ch(char c) {
  return characterKey(c);
}

std::string show(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& key : keys) {
    if (isExtended(key)) {
      out += "<0,";
      out += std::to_string(static_cast<std::uint8_t>(key[1]));
    } else {
      out += "<";
      out += std::to_string(static_cast<std::uint8_t>(key[0]));
    }
    out += ">";
  }
  return out;
}

// Each read is a chunk of bytes and the millisecond it arrived; after the last read the decoder
// is asked again at `settleMs`, by when any lone Esc has timed out.
struct Read {
  std::string bytes;
  std::int64_t atMs = 0;
};
struct Case {
  const char* name;
  std::vector<Read> reads;
  std::vector<Key> keys;
};

std::vector<Key> decode(const std::vector<Read>& reads, std::int64_t settleMs) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (const Read& read : reads) {
    for (Key& key : decoder.feed(read.bytes, read.atMs)) keys.push_back(std::move(key));
  }
  for (Key& key : decoder.expire(settleMs)) keys.push_back(std::move(key));
  return keys;
}

TEST(KeyDecoder, ByteSequencesGiveThePcKeys) {
  const std::vector<Case> cases = {
      {"plain characters", {{"a9 Z"}}, {ch('a'), ch('9'), ch(' '), ch('Z')}},
      {"Enter as CR and as LF", {{"\r\n"}}, {ch(13), ch(13)}},
      {"Backspace as DEL and BS", {{"\x7f\x08"}}, {ch(8), ch(8)}},
      {"Tab", {{"\t"}}, {ch(9)}},
      {"lone Esc after the delay", {{"\x1b"}}, {kEsc}},
      {"two Escs", {{"\x1b\x1b"}}, {kEsc, kEsc}},
      {"Esc then a letter in one read", {{"\x1bx"}}, {kEsc, ch('x')}},
      {"lone Esc, then x after the delay", {{"\x1b", 0}, {"x", 30}}, {kEsc, ch('x')}},
      {"Esc [ alone is Esc then [", {{"\x1b["}}, {kEsc, ch('[')}},
      {"CSI arrows", {{"\x1b[A\x1b[B\x1b[C\x1b[D"}}, {ext(72), ext(80), ext(77), ext(75)}},
      {"SS3 arrows", {{"\x1bOA\x1bOB\x1bOC\x1bOD"}}, {ext(72), ext(80), ext(77), ext(75)}},
      {"xterm Home End", {{"\x1b[H\x1b[F\x1bOH\x1bOF"}}, {ext(71), ext(79), ext(71), ext(79)}},
      {"vt220 Home End (linux, rxvt)",
       {{"\x1b[1~\x1b[4~\x1b[7~\x1b[8~"}},
       {ext(71), ext(79), ext(71), ext(79)}},
      {"Ins Del PgUp PgDn",
       {{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}},
       {ext(82), ext(83), ext(73), ext(81)}},
      {"xterm F1-F4 (SS3)", {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}}, {ext(59), ext(60), ext(61), ext(62)}},
      {"rxvt F1-F5",
       {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}},
       {ext(59), ext(60), ext(61), ext(62), ext(63)}},
      {"linux console F1-F5",
       {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}},
       {ext(59), ext(60), ext(61), ext(62), ext(63)}},
      {"F6-F10",
       {{"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}},
       {ext(64), ext(65), ext(66), ext(67), ext(68)}},
      {"F11 and F12 have no code here", {{"\x1b[23~\x1b[24~"}}, {kUnknown, kUnknown}},
      {"Shift keeps the key",
       {{"\x1b[1;2A\x1b[3;2~\x1b[2$\x1b[a"}},
       {ext(72), ext(83), ext(82), ext(72)}},
      {"Ctrl and Alt arrows are refused",
       {{"\x1b[1;5A\x1b[1;3D\x1b[5;5~"}},
       {kUnknown, kUnknown, kUnknown}},
      {"keypad in application mode", {{"\x1bOM\x1bOq\x1bOk"}}, {ch(13), ch('1'), ch('+')}},
      {"unknown sequences are one key each", {{"\x1b[Z\x1b[99~x"}}, {kUnknown, kUnknown, ch('x')}},
      {"UTF-8 é is CP437 130", {{"\xc3\xa9"}}, {ch(static_cast<char>(130))}},
      {"UTF-8 ░ and ß",
       {{"\xe2\x96\x91\xc3\x9f"}},
       {ch(static_cast<char>(176)), ch(static_cast<char>(225))}},
      {"€ has no CP437 form", {{"\xe2\x82\xac"}}, {kUnknown}},
      {"invalid UTF-8 is refused byte by byte", {{"\xff\xc3("}}, {kUnknown, kUnknown, ch('(')}},
      {"overlong UTF-8", {{"\xe0\x80\xaf"}}, {kUnknown, kUnknown, kUnknown}},
      {"sequence split across reads", {{"\x1b", 0}, {"[", 5}, {"A", 10}}, {ext(72)}},
      {"UTF-8 split across reads", {{"\xc3", 0}, {"\xa9", 3}}, {ch(static_cast<char>(130))}},
      {"cut-off UTF-8 times out", {{"\xc3"}}, {kUnknown}},
      {"cut-off sequence times out", {{"\x1b[1;5"}}, {kUnknown}},
      {"sequence cut by a new Esc", {{"\x1b[1\x1b[B"}}, {kUnknown, ext(80)}},
      {"NUL", {{std::string(1, '\0')}}, {kUnknown}},
      {"endless garbage ends",
       {{"\x1b[" + std::string(40, '1'), 0}, {"A", 5}},
       {kUnknown, ch('A')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show(decode(c.reads, 1000)), show(c.keys)) << c.name;
  }
}

TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed("\x1b", 100).empty());
  ASSERT_TRUE(decoder.deadlineMs().has_value());
  EXPECT_EQ(*decoder.deadlineMs(), 100 + KeyDecoder::kEscapeDelayMs);
  EXPECT_TRUE(decoder.expire(100 + KeyDecoder::kEscapeDelayMs - 1).empty());
  EXPECT_EQ(decoder.expire(100 + KeyDecoder::kEscapeDelayMs), std::vector<Key>{kEsc});
  EXPECT_FALSE(decoder.deadlineMs().has_value());
}

TEST(KeyDecoder, EscapeSequenceWithinTheDelayIsOneKey) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed("\x1b", 0).empty());
  EXPECT_TRUE(decoder.expire(KeyDecoder::kEscapeDelayMs - 1).empty());
  EXPECT_EQ(decoder.feed("[A", KeyDecoder::kEscapeDelayMs - 1), std::vector<Key>{ext(72)});
  EXPECT_FALSE(decoder.deadlineMs().has_value());
}

TEST(KeyDecoder, BurstOfKeysDecodesEveryOne) {
  std::string burst;
  for (int i = 0; i < 300; ++i) burst += "x\x1b[A";
  KeyDecoder decoder;
  EXPECT_EQ(decoder.feed(burst, 0).size(), 600u);
  EXPECT_FALSE(decoder.deadlineMs().has_value());
}

}  // namespace
}  // namespace torvak
