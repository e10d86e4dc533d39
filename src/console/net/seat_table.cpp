/*
 * Tracks who holds each seat in one small array, where a device number of 0 marks a free seat and
 * each change keeps a device in at most one seat.
 */
#include "console/net/seat_table.h"

namespace torvak::net {

bool SeatTable::pick(DeviceId device, int seat) {
  if (seat < 0 || seat > kSeats || device == 0) return false;
  if (seat != 0) {
    const Holder& holder = seats_[seat];
    if (holder.device == device) return true;
    // A holder that has left does not block: after leave(3) on seat 2, device 7 may pick seat 2
    // and overwrites device 3 there.
    if (holder.device != 0 && holder.present) return false;
  }
  for (int other = 1; other <= kSeats; ++other) {
    if (seats_[other].device == device) seats_[other] = Holder{};
  }
  if (seat != 0) seats_[seat] = Holder{device, true};
  return true;
}

void SeatTable::leave(DeviceId device) {
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (seats_[seat].device == device) seats_[seat].present = false;
  }
}

int SeatTable::seatOf(DeviceId device) const {
  for (int seat = 1; seat <= kSeats; ++seat) {
    if (device != 0 && seats_[seat].device == device) return seat;
  }
  return 0;
}

SeatStatus SeatTable::status(int seat) const {
  if (seat < 1 || seat > kSeats || seats_[seat].device == 0) return SeatStatus::Free;
  return seats_[seat].present ? SeatStatus::Taken : SeatStatus::Waiting;
}

}  // namespace torvak::net
