#pragma once

#include <cstddef>
#include <cstdint>

// The first byte of every message says what it is. The two directions use different ranges, so
// a message sent the wrong way is malformed rather than misread.
namespace torvak::net {

// Sent in the join request and the host's hello; a device and a host that differ part.
inline constexpr std::uint8_t kProtocolVersion = 1;

enum class ServerKind : std::uint8_t {
  Hello = 0x10,
  Screen = 0x11,
  Tones = 0x12,
  Beep = 0x13,
  Seats = 0x14,
  Ended = 0x15,
};

enum class DeviceKind : std::uint8_t {
  Join = 0x01,
  PickSeat = 0x02,
  KeyPress = 0x03,
};

// Seats 1..4 play; a device in none watches.
inline constexpr int kSeats = 4;

// No message from the host is longer (a whole screen of cells in their own colours is about
// 4 KiB); a device takes nothing longer.
inline constexpr std::size_t kMaxServerMessage = 16 * 1024;
// No message from a device is longer: the host closes a connection that sends one.
inline constexpr std::size_t kMaxDeviceMessage = 64;

// The messages the host takes from one device, on average and at once; it closes a connection
// that sends more.
inline constexpr double kHostMessagesPerSecond = 40;
inline constexpr double kHostMessageBurst = 80;
// The keys a device sends: below the host's rate, with room for its join and seat messages, so
// that a key held down or a burst of them loses keys rather than the connection.
inline constexpr double kDeviceKeysPerSecond = 30;
inline constexpr double kDeviceKeyBurst = 60;
static_assert(kDeviceKeysPerSecond + 2 < kHostMessagesPerSecond &&
              kDeviceKeyBurst + 2 < kHostMessageBurst);

}  // namespace torvak::net
