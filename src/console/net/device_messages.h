#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "console/keys.h"
#include "console/net/wire_bytes.h"

namespace torvak::net {

// A device's first message: the protocol it speaks and the join code as the person typed it.
struct JoinRequest {
  static constexpr std::size_t kMaxCode = 32;
  std::uint8_t version = 0;
  std::string code;
  friend bool operator==(const JoinRequest&, const JoinRequest&) = default;
};

// Play in seat 1..4, or 0: watch.
struct SeatPick {
  int seat = 0;
  friend bool operator==(const SeatPick&, const SeatPick&) = default;
};

// A key as the game takes it: one CP437 character, or 0 and a scan code.
struct KeyPress {
  Key key;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

using DeviceMessage = std::variant<JoinRequest, SeatPick, KeyPress>;

// A code beyond kMaxCode is cut there; an empty key gives an empty message.
Bytes encodeJoinRequest(const JoinRequest& join);
Bytes encodeSeatPick(const SeatPick& pick);
Bytes encodeKeyPress(const KeyPress& press);

// None when the message is malformed.
std::optional<DeviceMessage> decodeDeviceMessage(std::span<const std::uint8_t> message);

}  // namespace torvak::net
