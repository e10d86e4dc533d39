/*
 * Feeds KeyDecoder chunks of terminal bytes with made-up arrival times and checks which PC keys
 * come out. The table tests go through decode(), which runs a fresh decoder over the reads in
 * order and then expires it once, and compare the results as text made by show(). The last three
 * tests call feed(), expire() and deadlineMs() directly, because there the moment at which a key
 * appears matters too. Time is just a number passed in, so nothing here sleeps.
 */
#include "console/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvak {
namespace {

const Key kEsc = characterKey(keycode::kEscape);
// Expected wherever input is used up but stands for no key: F11, Ctrl with an arrow, a malformed
// UTF-8 byte, NUL, or a sequence that stopped halfway.
const Key kUnknown = extendedKey(scancode::kUnknown);
Key ext(std::uint8_t scan) {
  return extendedKey(scan);
}
Key ch(char c) {
  return characterKey(c);
}

// Makes key lists readable in failure messages: ext(72) prints as <0,72> and ch('x') as <120>. The
// casts to an unsigned byte make CP437 130 print as 130, where a signed char would give -126.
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

// No expire() is called between reads, so feed() itself must first settle what has timed out. For
// "\x1bPq#1" at 0 and "1" at 100, the second read has to drop the unfinished string before it
// takes the 1 as a key.
std::vector<Key> decode(const std::vector<Read>& reads, std::int64_t settleMs) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (const Read& read : reads) {
    for (Key& key : decoder.feed(read.bytes, read.atMs)) keys.push_back(std::move(key));
  }
  // Brings out what is still held back after the last read, such as a lone Esc or half a UTF-8
  // character. The time must lie beyond the last read plus the delay; the callers pass 1000 and
  // their latest read is at 400.
  for (Key& key : decoder.expire(settleMs)) keys.push_back(std::move(key));
  return keys;
}

TEST(KeyDecoder, ByteSequencesGiveThePcKeys) {
  // The rows fix how many keys refused input gives. A well-formed character without a CP437 form,
  // such as the euro sign, is one unknown key, while the overlong e0 80 af is three, one for each
  // byte. A sequence cut off after its parameters, "\x1b[1;5", is one unknown key, but "\x1b["
  // alone counts as two keys typed, Esc and [.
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
      {"endless garbage is passed over to its end",
       {{"\x1b[" + std::string(40, '1'), 0}, {"Ax", 5}},
       {ch('x')}},
      {"Esc and a string introducer alone are Esc then the character",
       {{"\x1bP"}, {"\x1b]", 100}, {"\x1b_", 200}, {"\x1b^", 300}, {"\x1bX", 400}},
       {kEsc, ch('P'), kEsc, ch(']'), kEsc, ch('_'), kEsc, ch('^'), kEsc, ch('X')}},
      {"string ended by an Esc that begins a key", {{"\x1b]0;t\x1b[A"}}, {ext(72)}},
      {"string never ended gives way after the delay", {{"\x1bPq#1", 0}, {"1", 100}}, {ch('1')}},
      {"SGR mouse report", {{"\x1b[<0;12;5M\x1b[<0;12;5m1"}}, {ch('1')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(show(decode(c.reads, 1000)), show(c.keys)) << c.name;
  }
}

// Sequences that are no keys, each followed by a key that must come through alone.
TEST(KeyDecoder, SequencesThatAreNoKeysGiveNoKeyHoweverTheyAreSplit) {
  // Several payloads contain digits or letters that would show up as extra keys if the decoder
  // left the sequence too early. The first mouse report ends in an Esc byte that is data: three
  // bytes follow "\x1b[M" whatever their values, so the 9 after it must not be joined to that Esc.
  const std::vector<std::pair<const char*, std::string>> sequences = {
      {"control sequence longer than a read", "\x1b[" + std::string(5000, '1') + "m"},
      {"X10 mouse report", "\x1b[M 1\x1b"},
      {"X10 mouse report with bytes above 127", "\x1b[M\xff\x80\x9b"},
      {"DCS ended by ST", "\x1bP1$r0;1m\x1b\\"},
      {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\a"},
      {"OSC ended by ST", "\x1b]0;19 \xe2\x82\xac\x1b\\"},
      {"APC", "\x1b_Gi=1;OK\x1b\\"},
      {"PM", "\x1b^private 1\x1b\\"},
      {"SOS", "\x1bX123\x1b\\"},
      {"DCS cancelled by CAN", "\x1bP123\x18"},
  };
  const std::vector<Key> justTheKey = {ch('9')};
  for (const auto& [what, bytes] : sequences) {
    const std::string input = bytes + "9";
    EXPECT_EQ(show(decode({{input}}, 1000)), show(justTheKey)) << what << ", in one piece";
    // Cut in two at every byte, and byte by byte.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      EXPECT_EQ(show(decode({{input.substr(0, cut), 0}, {input.substr(cut), 1}}, 1000)),
                show(justTheKey))
          << what << ", cut after byte " << cut;
    }
    std::vector<Read> byteByByte;
    for (char c : input) byteByByte.push_back({std::string(1, c), 0});
    EXPECT_EQ(show(decode(byteByByte, 1000)), show(justTheKey)) << what << ", byte by byte";
  }
}

// The deadline counts from the arrival of the Esc and is inclusive: one millisecond before it
// expire() returns nothing, at the deadline itself it returns the key. After that no deadline may
// remain.
TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed("\x1b", 100).empty());
  ASSERT_TRUE(decoder.deadlineMs().has_value());
  EXPECT_EQ(*decoder.deadlineMs(), 100 + KeyDecoder::kEscapeDelayMs);
  EXPECT_TRUE(decoder.expire(100 + KeyDecoder::kEscapeDelayMs - 1).empty());
  EXPECT_EQ(decoder.expire(100 + KeyDecoder::kEscapeDelayMs), std::vector<Key>{kEsc});
  EXPECT_FALSE(decoder.deadlineMs().has_value());
}

// Asking too early must not use up the held Esc: "[A" arrives in the last millisecond before the
// deadline and still completes the Up arrow.
TEST(KeyDecoder, EscapeSequenceWithinTheDelayIsOneKey) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed("\x1b", 0).empty());
  EXPECT_TRUE(decoder.expire(KeyDecoder::kEscapeDelayMs - 1).empty());
  EXPECT_EQ(decoder.feed("[A", KeyDecoder::kEscapeDelayMs - 1), std::vector<Key>{ext(72)});
  EXPECT_FALSE(decoder.deadlineMs().has_value());
}

TEST(KeyDecoder, BurstOfKeysDecodesEveryOne) {
  std::string burst;
  // Each round adds four bytes and two keys, so one read of 1200 bytes must give 600 keys. The
  // last sequence is complete, which is why no deadline is left.
  for (int i = 0; i < 300; ++i) burst += "x\x1b[A";
  KeyDecoder decoder;
  EXPECT_EQ(decoder.feed(burst, 0).size(), 600u);
  EXPECT_FALSE(decoder.deadlineMs().has_value());
}

}  // namespace
}  // namespace torvak
