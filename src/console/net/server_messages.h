#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "console/audio_out.h"
#include "console/clock.h"
#include "console/net/message_kinds.h"
#include "console/net/screen_update.h"
#include "console/net/wire_bytes.h"

namespace torvak::net {

// The host's first message to a device that gave the right code.
struct Hello {
  std::uint8_t version = 0;
  // How fast the host's clock runs (its --speed included), for placing its tones in time.
  double cyclesPerRealSecond = 0;
  friend bool operator==(const Hello&, const Hello&) = default;
};

// Tones as the host's speaker scheduled them, on the host's clock; `hostNow` is that clock when
// the last of them was handed over.
struct ToneBatch {
  static constexpr std::size_t kMaxTones = 64;
  Cycles hostNow = 0;
  std::vector<ScheduledTone> tones;
  friend bool operator==(const ToneBatch&, const ToneBatch&) = default;
};

// A key from this device was refused: this tone sounds here at once, and nowhere else.
struct DeviceBeep {
  double freqHz = 0;
  int soundUnits = 0;
  friend bool operator==(const DeviceBeep&, const DeviceBeep&) = default;
};

enum class SeatStatus : std::uint8_t {
  Free = 0,
  Taken = 1,    // a device plays there
  Waiting = 2,  // its device has gone; the seat waits for it to come back
};

struct SeatState {
  int yourSeat = 0;                            // 0: watching, else 1..4
  std::array<SeatStatus, kSeats + 1> seats{};  // 1..4; index 0 unused
  int watchers = 0;
  friend bool operator==(const SeatState&, const SeatState&) = default;
};

enum class EndReason : std::uint8_t {
  HostEnded = 1,     // the host's game has ended; `text` says so on the device's screen
  WrongCode = 2,     // the join code was not the table's
  Incompatible = 3,  // another protocol version
  TableFull = 4,     // too many devices
  TryLater = 5,      // codes are being guessed: the device tries again a little later
};

struct TableEnded {
  static constexpr std::size_t kMaxText = 160;  // code page 437 bytes
  EndReason reason = EndReason::HostEnded;
  std::string text;
  friend bool operator==(const TableEnded&, const TableEnded&) = default;
};

using ServerMessage =
    std::variant<Hello, ScreenUpdate, ToneBatch, DeviceBeep, SeatState, TableEnded>;

// Screen updates come from encodeScreenUpdate; these are the others. A tone batch beyond
// kMaxTones, or a text beyond kMaxText, is cut there.
Bytes encodeHello(const Hello& hello);
Bytes encodeToneBatch(const ToneBatch& batch);
Bytes encodeDeviceBeep(const DeviceBeep& beep);
Bytes encodeSeatState(const SeatState& seats);
Bytes encodeTableEnded(const TableEnded& ended);

// None when the message is malformed: unknown kind, short, too long, trailing bytes or a field
// out of range.
std::optional<ServerMessage> decodeServerMessage(std::span<const std::uint8_t> message);

// The two clocks at the moment a tone batch arrived, and their speeds.
struct ClockLink {
  Cycles hostNow = 0;
  double hostCyclesPerSecond = kTimerHz;
  Cycles deviceNow = 0;
  double deviceCyclesPerSecond = kTimerHz;
};

// A host's tone on a device's clock: at the same real time from now, as long in real time.
ScheduledTone toDeviceTone(const ScheduledTone& hostTone, const ClockLink& link);

}  // namespace torvak::net
