/*
 * Turns the host's messages to a device into bytes and back, and moves a tone from the host's
 * clock to the device's. Each encoder writes a kind byte and then its fields in a fixed order,
 * which the decoder for that kind reads back in the same order. decodeServerMessage picks the
 * decoder by the kind byte and hands screen updates to a decoder kept elsewhere. Encoders pull
 * tone lengths, seats and counts into range, while decoders refuse the whole message when a field
 * is out of range.
 */
#include "console/net/server_messages.h"

#include <algorithm>
#include <cmath>

#include "console/net/message_kinds.h"

namespace torvak::net {
namespace {

// The speaker's limits, with room: 65535 ticks of 32 units, 32767 Hz.
constexpr double kMaxFreqHz = 32767;
// This is 4194304 units, about twice the 65535 * 32 = 2097120 units of the longest tone described
// above.
constexpr std::uint32_t kMaxToneUnits = 1u << 22;
constexpr double kMaxCyclesPerSecond = 1e13;

Bytes startMessage(ServerKind kind, std::size_t expectedSize) {
  return net::startMessage(static_cast<std::uint8_t>(kind), expectedSize);
}

bool validFrequency(double freqHz) {
  return std::isfinite(freqHz) && freqHz >= 0 && freqHz <= kMaxFreqHz;
}

// A negative length becomes 0 and a huge one the limit, so an encoded length passes the decoders'
// check.
std::uint32_t toneUnits(int units) {
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(units, 0, kMaxToneUnits));
}

std::optional<ServerMessage> decodeHello(ByteReader& in) {
  Hello hello;
  if (!in.u8(hello.version) || !in.f64(hello.cyclesPerRealSecond)) return std::nullopt;
  if (hello.version == 0 || !std::isfinite(hello.cyclesPerRealSecond) ||
      hello.cyclesPerRealSecond <= 0 || hello.cyclesPerRealSecond > kMaxCyclesPerSecond) {
    return std::nullopt;
  }
  return hello;
}

std::optional<ServerMessage> decodeTones(ByteReader& in) {
  ToneBatch batch;
  std::uint8_t count = 0;
  if (!in.i64(batch.hostNow) || !in.u8(count)) return std::nullopt;
  // An empty batch counts as malformed. The upper bound is checked before any tone is read, so the
  // list cannot grow past kMaxTones.
  if (count == 0 || count > ToneBatch::kMaxTones) return std::nullopt;
  for (int i = 0; i < count; ++i) {
    ScheduledTone tone;
    std::uint32_t soundUnits = 0;
    std::uint32_t silenceUnits = 0;
    if (!in.i64(tone.start) || !in.f64(tone.freqHz) || !in.u32(soundUnits) ||
        !in.u32(silenceUnits)) {
      return std::nullopt;
    }
    if (!validFrequency(tone.freqHz) || soundUnits > kMaxToneUnits ||
        silenceUnits > kMaxToneUnits) {
      return std::nullopt;
    }
    // The check above keeps both lengths within 2^22, so the conversion to int cannot overflow.
    tone.soundUnits = static_cast<int>(soundUnits);
    tone.silenceUnits = static_cast<int>(silenceUnits);
    batch.tones.push_back(tone);
  }
  return batch;
}

std::optional<ServerMessage> decodeBeep(ByteReader& in) {
  DeviceBeep beep;
  std::uint32_t units = 0;
  if (!in.f64(beep.freqHz) || !in.u32(units)) return std::nullopt;
  if (!validFrequency(beep.freqHz) || units > kMaxToneUnits) return std::nullopt;
  beep.soundUnits = static_cast<int>(units);
  return beep;
}

std::optional<ServerMessage> decodeSeats(ByteReader& in) {
  SeatState state;
  std::uint8_t yourSeat = 0;
  std::uint8_t statusBits = 0;
  std::uint8_t watchers = 0;
  if (!in.u8(yourSeat) || !in.u8(statusBits) || !in.u8(watchers)) return std::nullopt;
  if (yourSeat > kSeats) return std::nullopt;
  state.yourSeat = yourSeat;
  for (int seat = 1; seat <= kSeats; ++seat) {
    // Each seat has two bits, seat 1 the lowest: 0x09 means seat 1 taken (01), seat 2 waiting (10)
    // and the rest free. The value 3 stands for no status and fails the message.
    const int status = (statusBits >> (2 * (seat - 1))) & 0x03;
    if (status > static_cast<int>(SeatStatus::Waiting)) return std::nullopt;
    state.seats[seat] = static_cast<SeatStatus>(status);
  }
  state.watchers = watchers;
  return state;
}

std::optional<ServerMessage> decodeEnded(ByteReader& in) {
  TableEnded ended;
  std::uint8_t reason = 0;
  std::uint8_t length = 0;
  if (!in.u8(reason) || !in.u8(length)) return std::nullopt;
  // The length is compared with what is left before the text is taken, so a message that promises
  // more than it holds is refused here.
  if (reason < static_cast<int>(EndReason::HostEnded) ||
      reason > static_cast<int>(EndReason::TryLater) || length > TableEnded::kMaxText ||
      in.remaining() < length) {
    return std::nullopt;
  }
  ended.reason = static_cast<EndReason>(reason);
  const auto text = in.take(length);
  ended.text.assign(text.begin(), text.end());
  return ended;
}

}  // namespace

Bytes encodeHello(const Hello& hello) {
  Bytes message = startMessage(ServerKind::Hello, 10);
  ByteWriter out(message);
  out.u8(hello.version);
  out.f64(hello.cyclesPerRealSecond);
  return message;
}

Bytes encodeToneBatch(const ToneBatch& batch) {
  // Kind 1, clock 8 and count 1 make 10 bytes; start 8, frequency 8 and two lengths of 4 make 24
  // for a tone. It is only an estimate: a batch that is cut below writes less.
  Bytes message = startMessage(ServerKind::Tones, 10 + 24 * batch.tones.size());
  ByteWriter out(message);
  const std::size_t count = std::min(batch.tones.size(), ToneBatch::kMaxTones);
  out.i64(batch.hostNow);
  out.u8(static_cast<std::uint8_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const ScheduledTone& tone = batch.tones[i];
    out.i64(tone.start);
    out.f64(tone.freqHz);
    out.u32(toneUnits(tone.soundUnits));
    out.u32(toneUnits(tone.silenceUnits));
  }
  return message;
}

Bytes encodeDeviceBeep(const DeviceBeep& beep) {
  Bytes message = startMessage(ServerKind::Beep, 13);
  ByteWriter out(message);
  out.f64(beep.freqHz);
  out.u32(toneUnits(beep.soundUnits));
  return message;
}

Bytes encodeSeatState(const SeatState& seats) {
  Bytes message = startMessage(ServerKind::Seats, 4);
  ByteWriter out(message);
  std::uint8_t statusBits = 0;
  for (int seat = 1; seat <= kSeats; ++seat) {
    // The reverse of decodeSeats: a waiting seat 3 gives 2 << 4 = 0x20.
    statusBits |=
        static_cast<std::uint8_t>(static_cast<int>(seats.seats[seat]) << (2 * (seat - 1)));
  }
  out.u8(static_cast<std::uint8_t>(std::clamp(seats.yourSeat, 0, kSeats)));
  out.u8(statusBits);
  out.u8(static_cast<std::uint8_t>(std::clamp(seats.watchers, 0, 255)));
  return message;
}

Bytes encodeTableEnded(const TableEnded& ended) {
  Bytes message = startMessage(ServerKind::Ended, 3 + ended.text.size());
  ByteWriter out(message);
  const std::size_t length = std::min(ended.text.size(), TableEnded::kMaxText);
  out.u8(static_cast<std::uint8_t>(ended.reason));
  out.u8(static_cast<std::uint8_t>(length));
  out.text(std::string_view(ended.text).substr(0, length));
  return message;
}

std::optional<ServerMessage> decodeServerMessage(std::span<const std::uint8_t> message) {
  if (message.empty() || message.size() > kMaxServerMessage) return std::nullopt;
  // A byte that names no kind is still a valid value of the enum, and ends in the default case
  // below.
  const auto kind = static_cast<ServerKind>(message[0]);
  if (kind == ServerKind::Screen) {
    auto update = decodeScreenUpdate(message.subspan(1));
    if (!update) return std::nullopt;
    return ServerMessage{std::move(*update)};
  }
  ByteReader in(message.subspan(1));
  std::optional<ServerMessage> decoded;
  switch (kind) {
    case ServerKind::Hello:
      decoded = decodeHello(in);
      break;
    case ServerKind::Tones:
      decoded = decodeTones(in);
      break;
    case ServerKind::Beep:
      decoded = decodeBeep(in);
      break;
    case ServerKind::Seats:
      decoded = decodeSeats(in);
      break;
    case ServerKind::Ended:
      decoded = decodeEnded(in);
      break;
    default:
      return std::nullopt;
  }
  // The decoders stop after their last field, so leftover bytes are caught here, once for all of
  // them.
  if (!decoded || !in.atEnd()) return std::nullopt;
  return decoded;
}

// The tone's distance from hostNow is scaled by device speed over host speed and added to
// deviceNow. With the host at 100 cycles a second and the device at 50, a tone 200 cycles ahead on
// the host starts 100 cycles after deviceNow, and 10 units of sound become 5. A tone already past
// gets a negative offset and so a start before deviceNow. The frequency stays as it was.
ScheduledTone toDeviceTone(const ScheduledTone& hostTone, const ClockLink& link) {
  // A speed that is zero, negative or not finite would spoil the division, so both clocks are then
  // taken to run equally fast.
  const bool usable = std::isfinite(link.hostCyclesPerSecond) && link.hostCyclesPerSecond > 0 &&
                      std::isfinite(link.deviceCyclesPerSecond) && link.deviceCyclesPerSecond > 0;
  const double scale = usable ? link.deviceCyclesPerSecond / link.hostCyclesPerSecond : 1.0;
  // A tone more than a day away is a host whose clock makes no sense; keep the sums finite.
  const double limit = static_cast<double>(kTicksPerDay * kCyclesPerTick);
  const auto scaledUnits = [&](int units) {
    const double value = std::clamp(units * scale, 0.0, static_cast<double>(kMaxToneUnits));
    return static_cast<int>(std::lround(value));
  };
  // The subtraction is done in double, where clocks far apart cannot overflow as integers would;
  // the clamp then keeps the value within what llround can return.
  const double offset =
      std::clamp((static_cast<double>(hostTone.start) - static_cast<double>(link.hostNow)) * scale,
                 -limit, limit);
  ScheduledTone tone = hostTone;
  tone.start = link.deviceNow + static_cast<Cycles>(std::llround(offset));
  // A tone that sounds keeps at least one unit: 1 unit at a scale of 0.25 would round to 0 and
  // vanish. Silence may shrink to 0.
  tone.soundUnits = hostTone.soundUnits > 0 ? std::max(1, scaledUnits(hostTone.soundUnits)) : 0;
  tone.silenceUnits = scaledUnits(hostTone.silenceUnits);
  return tone;
}

}  // namespace torvak::net
