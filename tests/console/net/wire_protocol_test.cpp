/*
 * Exercises the binary messages between a host and its devices: what is encoded must decode to an
 * equal value, and malformed bytes must decode to nothing. Small helpers assemble raw messages by
 * hand, so the refusal tests pin down the byte layout without going through the encoders. The
 * round trips instead pass typed values through an encoder and then the matching decoder, which
 * yields an optional variant. The last test covers the arithmetic that moves a tone from the
 * host's clock to a device's clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "console/net/device_messages.h"
#include "console/net/message_kinds.h"
#include "console/net/server_messages.h"

namespace torvak::net {
namespace {

// Taking int lets a table mix numbers such as 0xCF with characters such as 'a'; in a list of
// bytes, a non-constant int would be a narrowing error. Values are cut to their low eight bits.
Bytes bytes(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Least significant byte first, whatever the byte order of the machine: le64(1) is 01 followed by
// seven zero bytes.
Bytes le64(std::uint64_t value) {
  Bytes out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return out;
}

// Copies the bit pattern instead of converting the number, so NaN, infinity and negative values
// reach the decoder intact.
Bytes f64(double value) {
  return le64(std::bit_cast<std::uint64_t>(value));
}

std::string hex(const Bytes& message) {
  std::string text;
  for (std::uint8_t b : message) {
    constexpr char kDigits[] = "0123456789abcdef";
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
    text += ' ';
  }
  return text;
}

TEST(WireProtocol, ServerMessagesComeBackAsTheyWereSent) {
  SeatState seats;
  seats.yourSeat = 3;
  seats.seats = {SeatStatus::Free, SeatStatus::Taken, SeatStatus::Free, SeatStatus::Taken,
                 SeatStatus::Waiting};
  seats.watchers = 7;
  ToneBatch tones;
  tones.hostNow = 123456789;
  // Each tone holds start, frequency, sounding units and silent units. The start of -5 lies before
  // hostNow and checks that negative times survive the trip.
  tones.tones = {{123456789, 200, 64, 0},
                 {123460000, 0, 0, 12},  // a rest
                 {-5, 32767, 4'000'000, 4'000'000}};
  // The explicit length of 25 (22 readable characters and 3 control or high bytes) keeps the text
  // from ending at its embedded NUL. The last entry sits exactly at the text limit and must come
  // back uncut.
  const std::vector<ServerMessage> messages = {
      Hello{kProtocolVersion, kTimerHz * 20.0},
      tones,
      DeviceBeep{200, 64},
      seats,
      SeatState{},
      TableEnded{EndReason::HostEnded, std::string("Het spel is afgelopen \x1b\x00\xff", 25)},
      TableEnded{EndReason::WrongCode, ""},
      TableEnded{EndReason::TableFull, std::string(TableEnded::kMaxText, 'x')},
  };
  for (const ServerMessage& message : messages) {
    const Bytes encoded = std::visit(
        [](const auto& m) -> Bytes {
          using T = std::decay_t<decltype(m)>;
          if constexpr (std::is_same_v<T, Hello>) return encodeHello(m);
          if constexpr (std::is_same_v<T, ToneBatch>) return encodeToneBatch(m);
          if constexpr (std::is_same_v<T, DeviceBeep>) return encodeDeviceBeep(m);
          if constexpr (std::is_same_v<T, SeatState>) return encodeSeatState(m);
          if constexpr (std::is_same_v<T, TableEnded>) return encodeTableEnded(m);
          // Reached only by a message type without a branch above. The empty result fails to
          // decode, so a type added to the list but not here makes the test fail instead of being
          // skipped.
          return {};
        },
        message);
    const auto decoded = decodeServerMessage(encoded);
    // ASSERT rather than EXPECT, because the next line dereferences the optional. Comparing
    // variants checks the message type as well as its fields.
    ASSERT_TRUE(decoded.has_value()) << hex(encoded);
    EXPECT_EQ(*decoded, message) << hex(encoded);
  }
}

// Encoders shorten what is too long, while decoders refuse it outright. If an encoder let one tone
// or character too many through, the receiver would lose the whole message, not just the excess.
TEST(WireProtocol, OverlongFieldsAreCutWhereTheDecoderStopsReading) {
  ToneBatch many;
  many.tones.assign(ToneBatch::kMaxTones + 10, ScheduledTone{0, 440, 32, 0});
  const auto tones = decodeServerMessage(encodeToneBatch(many));
  ASSERT_TRUE(tones.has_value());
  EXPECT_EQ(std::get<ToneBatch>(*tones).tones.size(), ToneBatch::kMaxTones);

  const auto ended =
      decodeServerMessage(encodeTableEnded({EndReason::HostEnded, std::string(500, 'y')}));
  ASSERT_TRUE(ended.has_value());
  EXPECT_EQ(std::get<TableEnded>(*ended).text.size(), TableEnded::kMaxText);

  const auto join =
      decodeDeviceMessage(encodeJoinRequest({kProtocolVersion, std::string(99, 'K')}));
  ASSERT_TRUE(join.has_value());
  EXPECT_EQ(std::get<JoinRequest>(*join).code.size(), JoinRequest::kMaxCode);
}

TEST(WireProtocol, DeviceMessagesComeBackAsTheyWereSent) {
  const std::vector<DeviceMessage> messages = {
      JoinRequest{kProtocolVersion, "ktvzm-hpbxr"},
      JoinRequest{kProtocolVersion, ""},
      SeatPick{0},
      SeatPick{4},
      KeyPress{characterKey('a')},
      KeyPress{characterKey(keycode::kEscape)},
      KeyPress{characterKey('\xff')},
      KeyPress{extendedKey(scancode::kPageDown)},
      KeyPress{extendedKey(scancode::kUnknown)},
  };
  for (const DeviceMessage& message : messages) {
    const Bytes encoded = std::visit(
        [](const auto& m) -> Bytes {
          using T = std::decay_t<decltype(m)>;
          if constexpr (std::is_same_v<T, JoinRequest>) return encodeJoinRequest(m);
          if constexpr (std::is_same_v<T, SeatPick>) return encodeSeatPick(m);
          if constexpr (std::is_same_v<T, KeyPress>) return encodeKeyPress(m);
          return {};
        },
        message);
    const auto decoded = decodeDeviceMessage(encoded);
    ASSERT_TRUE(decoded.has_value()) << hex(encoded);
    EXPECT_EQ(*decoded, message) << hex(encoded);
  }
  // A key without bytes yields no message at all. Sending the bare kind byte would be pointless,
  // since the decoder refuses it, as the malformed cases below show.
  EXPECT_TRUE(encodeKeyPress(KeyPress{Key{}}).empty());
}

TEST(WireProtocol, MalformedHostMessagesAreRefusedWhole) {
  // One valid tone of 24 bytes: an 8-byte start, an 8-byte frequency, then 4 bytes each for
  // sounding units (32 here) and silent units (0).
  const Bytes tone = concat(concat(le64(1), f64(440)), bytes({32, 0, 0, 0, 0, 0, 0, 0}));
  // Kind byte and host time only. The count byte is left off so that each case can append its own.
  const Bytes tonesHead = concat(bytes({0x12}), le64(0));
  struct Case {
    const char* what;
    Bytes message;
  };
  // Most cases spoil one thing in an otherwise plausible message. A hello is kind, version and
  // clock speed; an ending is kind, reason, text length and text. Where a bad frequency is
  // followed by le64(0), those eight zeros fill both 4-byte unit counts, so the length is right
  // and only the frequency can be at fault.
  const Case cases[] = {
      {"empty", {}},
      {"unknown kind", bytes({0x00})},
      {"kind past the last", bytes({0x16})},
      {"a device's kind", bytes({0x03, 'a'})},
      {"hello cut short", bytes({0x10, 1, 0, 0})},
      {"hello of version 0", concat(bytes({0x10, 0}), f64(kTimerHz))},
      {"hello with a clock of NaN", concat(bytes({0x10, 1}), f64(std::nan("")))},
      {"hello with an endless clock",
       concat(bytes({0x10, 1}), f64(std::numeric_limits<double>::infinity()))},
      {"hello with a stopped clock", concat(bytes({0x10, 1}), f64(0))},
      {"hello with a clock running back", concat(bytes({0x10, 1}), f64(-kTimerHz))},
      {"hello with a byte after it", concat(concat(bytes({0x10, 1}), f64(kTimerHz)), bytes({0}))},
      {"no tones", concat(tonesHead, bytes({0}))},
      {"more tones than allowed", concat(tonesHead, bytes({65}))},
      {"fewer tones than counted", concat(concat(tonesHead, bytes({2})), tone)},
      {"a tone cut short",
       concat(concat(tonesHead, bytes({1})), Bytes(tone.begin(), tone.end() - 1))},
      {"a tone of -1 Hz",
       concat(concat(concat(tonesHead, bytes({1})), concat(le64(1), f64(-1))), le64(0))},
      {"a tone of NaN Hz",
       concat(concat(concat(tonesHead, bytes({1})), concat(le64(1), f64(std::nan("")))), le64(0))},
      {"a tone of 40 kHz",
       concat(concat(concat(tonesHead, bytes({1})), concat(le64(1), f64(40000))), le64(0))},
      {"a tone of 2^32-1 units",
       concat(concat(concat(tonesHead, bytes({1})), concat(le64(1), f64(440))),
              bytes({255, 255, 255, 255, 0, 0, 0, 0}))},
      {"a beep cut short", concat(bytes({0x13}), f64(200))},
      {"a beep of infinite Hz",
       concat(concat(bytes({0x13}), f64(std::numeric_limits<double>::infinity())),
              bytes({64, 0, 0, 0}))},
      {"seat 5", bytes({0x14, 5, 0, 0})},
      {"a seat status of 3", bytes({0x14, 1, 0x03, 0})},
      {"seats with a byte after them", bytes({0x14, 1, 0, 0, 0})},
      {"seats cut short", bytes({0x14, 1, 0})},
      {"end reason 0", bytes({0x15, 0, 0})},
      {"end reason 6", bytes({0x15, 6, 0})},
      {"end text shorter than said", bytes({0x15, 1, 3, 'a', 'b'})},
      {"end text longer than said", bytes({0x15, 1, 1, 'a', 'b'})},
      {"end text beyond the limit", concat(bytes({0x15, 1, 161}), Bytes(161, 'x'))},
      {"a message beyond the limit", concat(bytes({0x15, 1, 0}), Bytes(kMaxServerMessage, 0))},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(decodeServerMessage(c.message).has_value()) << c.what << ": " << hex(c.message);
  }
}

TEST(WireProtocol, MalformedScreenUpdatesAreRefusedWhole) {
  struct Case {
    const char* what;
    Bytes message;
  };
  // After kind and flags, flag 0x02 adds a cursor row and column. Each run then has a two-byte
  // little-endian head: the low 11 bits are the starting cell, the next two the run kind, and the
  // rest must be zero. So 0x05 0x18 is cell 5 with kind 3, which is refused, and 0xCF 0x07 is cell
  // 1999, the last one. Lengths carry seven bits per byte, low part first: 0xD1 0x0F is 81 + 15 *
  // 128 = 2001, one more than the screen holds.
  const Case cases[] = {
      {"no flags", bytes({0x11})},
      {"an unknown flag", bytes({0x11, 0x08})},
      {"cursor place cut short", bytes({0x11, 0x02, 1})},
      {"cursor in row 0", bytes({0x11, 0x02, 0, 1})},
      {"cursor in row 26", bytes({0x11, 0x02, 26, 1})},
      {"cursor in column 0", bytes({0x11, 0x02, 1, 0})},
      {"cursor in column 82", bytes({0x11, 0x02, 1, 82})},
      {"run head cut short", bytes({0x11, 0x00, 0x05})},
      {"run without a length", bytes({0x11, 0x00, 0x05, 0x00})},
      {"run of length 0", bytes({0x11, 0x00, 0x05, 0x00, 0, 'a', 7})},
      {"run of a fourth kind", bytes({0x11, 0x00, 0x05, 0x18, 1, 'a', 7})},
      {"run head with high bits", bytes({0x11, 0x00, 0x05, 0x20, 1, 'a', 7})},
      {"run past the last cell", bytes({0x11, 0x00, 0xCF, 0x07, 2, 'a', 7})},
      {"run starting past the screen", bytes({0x11, 0x00, 0xD0, 0x07, 1, 'a', 7})},
      {"fill of the screen and one more", bytes({0x11, 0x00, 0x00, 0x00, 0xD1, 0x0F, 'a', 7})},
      {"three-byte length", bytes({0x11, 0x00, 0x00, 0x00, 0x81, 0x80, 0x01, 'a', 7})},
      {"fill without its cell", bytes({0x11, 0x00, 0x05, 0x00, 3, 'a'})},
      {"text short of characters", bytes({0x11, 0x00, 0x05, 0x08, 4, 7, 'a', 'b', 'c'})},
      {"mixed short of a colour", bytes({0x11, 0x00, 0x05, 0x10, 2, 'a', 7, 'b'})},
      {"runs out of order", bytes({0x11, 0x00, 0x0A, 0x00, 1, 'a', 7, 0x05, 0x00, 1, 'b', 7})},
      {"overlapping runs", bytes({0x11, 0x00, 0x05, 0x00, 4, 'a', 7, 0x08, 0x00, 1, 'b', 7})},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(decodeServerMessage(c.message).has_value()) << c.what << ": " << hex(c.message);
  }
  // The same shapes in order are taken.
  EXPECT_TRUE(decodeServerMessage(bytes({0x11, 0x06, 25, 81})).has_value());
  // Runs may touch but not overlap: four cells from 5 cover 5 to 8, so the next run may start at
  // 9. Starting at 8 is the overlapping case above.
  EXPECT_TRUE(decodeServerMessage(bytes({0x11, 0x00, 0x05, 0x00, 4, 'a', 7, 0x09, 0x00, 1, 'b', 7}))
                  .has_value());
}

TEST(WireProtocol, MalformedDeviceMessagesAreRefusedWhole) {
  struct Case {
    const char* what;
    Bytes message;
  };
  // A join is kind, version, code length and code, and the length must match the bytes that follow
  // exactly. Seats count from 0, so 4 is the highest accepted in the round trip and 5 is the first
  // refused.
  const Case cases[] = {
      {"empty", {}},
      {"unknown kind", bytes({0x00})},
      {"a host's kind", bytes({0x10, 1})},
      {"join cut short", bytes({0x01, 1})},
      {"join of version 0", bytes({0x01, 0, 1, 'K'})},
      {"join code shorter than said", bytes({0x01, 1, 5, 'K', 'T', 'V', 'Z'})},
      {"join code longer than said", bytes({0x01, 1, 3, 'K', 'T', 'V', 'Z'})},
      {"join code beyond the limit", concat(bytes({0x01, 1, 33}), Bytes(33, 'K'))},
      {"seat without a number", bytes({0x02})},
      {"seat 5", bytes({0x02, 5})},
      {"seat 255", bytes({0x02, 255})},
      {"seat with a byte after it", bytes({0x02, 1, 0})},
      {"key without bytes", bytes({0x03})},
      {"key NUL alone", bytes({0x03, 0})},
      {"two characters", bytes({0x03, 'a', 'b'})},
      {"three bytes", bytes({0x03, 0, 72, 0})},
      {"beyond the limit", concat(bytes({0x01, 1, 32}), Bytes(kMaxDeviceMessage, 'K'))},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(decodeDeviceMessage(c.message).has_value()) << c.what << ": " << hex(c.message);
  }
}

// The second argument lists host time, host speed, device time and device speed, in that order. A
// start is converted by its distance from host time, and both lengths by the ratio of the speeds;
// the frequency stays as it is.
TEST(WireProtocol, HostTonesLandOnTheDeviceClockAtTheSameRealTime) {
  const ScheduledTone hostTone{kTimerHz * 10 + 65536, 440, 64, 32};
  // The same speed: only the start moves, by the difference of the clocks.
  ScheduledTone tone = toDeviceTone(hostTone, {kTimerHz * 10, kTimerHz, 5000, kTimerHz});
  EXPECT_EQ(tone.start, 5000 + 65536);
  EXPECT_EQ(tone.soundUnits, 64);
  EXPECT_EQ(tone.silenceUnits, 32);
  EXPECT_EQ(tone.freqHz, 440);
  // A host twenty times as fast: a twentieth of the time on a clock of normal speed.
  tone = toDeviceTone(hostTone, {kTimerHz * 10, kTimerHz * 20, 0, kTimerHz});
  // 65536 / 20 is 3276.8 and comes out as 3277, hence the + 1 after the integer division. The
  // lengths round to nearest too: 64 / 20 = 3.2 gives 3, and 32 / 20 = 1.6 gives 2.
  EXPECT_EQ(tone.start, 65536 / 20 + 1);
  EXPECT_EQ(tone.soundUnits, 3);
  EXPECT_EQ(tone.silenceUnits, 2);
  // A sound never shrinks to nothing.
  tone = toDeviceTone(ScheduledTone{0, 440, 1, 0}, {0, kTimerHz * 1000, 0, kTimerHz});
  EXPECT_EQ(tone.soundUnits, 1);
  // A host clock that makes no sense stays within a day and never overflows.
  const ScheduledTone far{std::numeric_limits<Cycles>::max(), 440, 64, 0};
  // The largest value minus the smallest doesn't fit in Cycles, so a plain subtraction would
  // overflow. The distance is held to one day of ticks, counted from the device time of 100.
  tone = toDeviceTone(far, {std::numeric_limits<Cycles>::min(), kTimerHz, 100, kTimerHz});
  EXPECT_EQ(tone.start, 100 + kTicksPerDay * kCyclesPerTick);
  // With a host speed of zero and a device speed of NaN there is no meaningful ratio. Only the
  // lower bound is fixed: the tone may not start before the device's present.
  tone = toDeviceTone(hostTone, {0, 0, 100, std::nan("")});
  EXPECT_GE(tone.start, 100);
}

}  // namespace
}  // namespace torvak::net
