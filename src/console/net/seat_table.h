#pragma once

#include <array>
#include <cstdint>

#include "console/net/message_kinds.h"
#include "console/net/server_messages.h"

namespace torvak::net {

// A joined device, numbered by the host from 1 in the order they came.
using DeviceId = std::uint64_t;

// Which device plays in which seat. A device that goes away keeps its seat, waiting, until a
// device (the same one come back, which has a new number) picks that seat again.
class SeatTable {
 public:
  // Seat 0 is watching, which always succeeds and frees the device's seat. A free or waiting
  // seat is taken (and the device's old seat freed); one taken by another device is refused,
  // leaving the device where it was. Returns whether the device now sits where it asked.
  bool pick(DeviceId device, int seat);
  // The device's connection is gone: its seat waits for it.
  void leave(DeviceId device);
  // 0 when the device watches or holds no seat.
  int seatOf(DeviceId device) const;
  SeatStatus status(int seat) const;

 private:
  struct Holder {
    DeviceId device = 0;  // 0: the seat is free
    bool present = false;
  };
  std::array<Holder, kSeats + 1> seats_{};
};

}  // namespace torvak::net
