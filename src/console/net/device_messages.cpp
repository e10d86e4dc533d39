/*
 * Turns a device's three messages into bytes and back, a kind byte first and the fields after it.
 * The encoders cut or clamp what they are given, or return an empty message; the decoder repairs
 * nothing and refuses a message with a wrong length, a field out of range or bytes left over.
 */
#include "console/net/device_messages.h"

#include <algorithm>

#include "console/net/message_kinds.h"

namespace torvak::net {

Bytes encodeJoinRequest(const JoinRequest& join) {
  const std::size_t length = std::min(join.code.size(), JoinRequest::kMaxCode);
  Bytes message = startMessage(static_cast<std::uint8_t>(DeviceKind::Join), 3 + length);
  ByteWriter out(message);
  out.u8(join.version);
  out.u8(static_cast<std::uint8_t>(length));
  out.text(std::string_view(join.code).substr(0, length));
  return message;
}

Bytes encodeSeatPick(const SeatPick& pick) {
  Bytes message = startMessage(static_cast<std::uint8_t>(DeviceKind::PickSeat), 2);
  // A seat out of range is pulled in rather than sent: 7 becomes 4, and -1 becomes 0, which
  // watches.
  message.push_back(static_cast<std::uint8_t>(std::clamp(pick.seat, 0, kSeats)));
  return message;
}

Bytes encodeKeyPress(const KeyPress& press) {
  if (press.key.empty() || press.key.size() > 2) return {};
  Bytes message = startMessage(static_cast<std::uint8_t>(DeviceKind::KeyPress), 3);
  ByteWriter(message).text(press.key);
  return message;
}

std::optional<DeviceMessage> decodeDeviceMessage(std::span<const std::uint8_t> message) {
  // Emptiness is tested first because the kind byte and the subspan after it both need one byte to
  // exist.
  if (message.empty() || message.size() > kMaxDeviceMessage) return std::nullopt;
  ByteReader in(message.subspan(1));
  switch (static_cast<DeviceKind>(message[0])) {
    case DeviceKind::Join: {
      JoinRequest join;
      std::uint8_t length = 0;
      if (!in.u8(join.version) || !in.u8(length)) return std::nullopt;
      // The length must match the bytes left exactly, so a code cut short and bytes trailing it
      // are both refused.
      if (join.version == 0 || length > JoinRequest::kMaxCode || in.remaining() != length) {
        return std::nullopt;
      }
      const auto code = in.take(length);
      join.code.assign(code.begin(), code.end());
      return join;
    }
    case DeviceKind::PickSeat: {
      std::uint8_t seat = 0;
      if (!in.u8(seat) || seat > kSeats || !in.atEnd()) return std::nullopt;
      return SeatPick{seat};
    }
    case DeviceKind::KeyPress: {
      // A character other than NUL, or NUL and a scan code: the two shapes a key has.
      const auto bytes = in.take(in.remaining());
      const bool character = bytes.size() == 1 && bytes[0] != 0;
      const bool extended = bytes.size() == 2 && bytes[0] == 0;
      if (!character && !extended) return std::nullopt;
      return KeyPress{Key(bytes.begin(), bytes.end())};
    }
  }
  // A kind outside the device's range, such as 0x10, ends here.
  return std::nullopt;
}

}  // namespace torvak::net
