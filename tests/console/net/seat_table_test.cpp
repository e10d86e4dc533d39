#include "console/net/seat_table.h"

#include <gtest/gtest.h>

namespace torvak::net {
namespace {

TEST(SeatTable, ADeviceTakesAFreeSeatAndKeepsItWhileItIsAway) {
  SeatTable seats;
  EXPECT_TRUE(seats.pick(1, 2));
  EXPECT_EQ(seats.seatOf(1), 2);
  EXPECT_EQ(seats.status(2), SeatStatus::Taken);
  // Taken by a device that is there: refused, and the second device stays where it was.
  EXPECT_TRUE(seats.pick(2, 3));
  EXPECT_FALSE(seats.pick(2, 2));
  EXPECT_EQ(seats.seatOf(2), 3);
  EXPECT_EQ(seats.seatOf(1), 2);
  // Picking the seat one holds changes nothing.
  EXPECT_TRUE(seats.pick(1, 2));
  EXPECT_EQ(seats.status(2), SeatStatus::Taken);

  // Device 1 goes away: its seat waits ...
  seats.leave(1);
  EXPECT_EQ(seats.status(2), SeatStatus::Waiting);
  // ... until a device (device 1 come back, with a new number) picks it.
  EXPECT_TRUE(seats.pick(4, 2));
  EXPECT_EQ(seats.seatOf(4), 2);
  EXPECT_EQ(seats.seatOf(1), 0);
  EXPECT_EQ(seats.status(2), SeatStatus::Taken);
}

TEST(SeatTable, MovingOrWatchingFreesTheOldSeat) {
  SeatTable seats;
  EXPECT_TRUE(seats.pick(1, 1));
  EXPECT_TRUE(seats.pick(1, 4));
  EXPECT_EQ(seats.status(1), SeatStatus::Free);
  EXPECT_EQ(seats.status(4), SeatStatus::Taken);
  EXPECT_TRUE(seats.pick(1, 0));
  EXPECT_EQ(seats.seatOf(1), 0);
  EXPECT_EQ(seats.status(4), SeatStatus::Free);
  // Going away while watching leaves nothing behind.
  seats.leave(1);
  for (int seat = 1; seat <= kSeats; ++seat) EXPECT_EQ(seats.status(seat), SeatStatus::Free);
}

TEST(SeatTable, SeatsOutsideOneToFourAndDeviceZeroAreRefused) {
  SeatTable seats;
  EXPECT_FALSE(seats.pick(1, 5));
  EXPECT_FALSE(seats.pick(1, -1));
  EXPECT_FALSE(seats.pick(0, 1));
  EXPECT_EQ(seats.status(0), SeatStatus::Free);
  EXPECT_EQ(seats.status(5), SeatStatus::Free);
  EXPECT_EQ(seats.seatOf(0), 0);
}

}  // namespace
}  // namespace torvak::net
