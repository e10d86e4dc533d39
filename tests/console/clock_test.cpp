/*
 * Checks the timing and the random numbers of the text machine. Time is a virtual count of cycles
 * that moves only when advanced or when a routine delays, so the tests compare exact moments and
 * never really wait.
 */
#include "console/clock.h"

#include <gtest/gtest.h>

#include "console/machine.h"
#include "console/random.h"

namespace torvak {
namespace {

TEST(Clock, DelayTickCountsFollowTheTable) {
  struct Case {
    double seconds;
    int ticks;
  };
  // Seconds become ticks of about 0.0549 s, rounded to the nearest: 0.03 s is 0.55 tick and gives
  // 1, 0.02 s is 0.36 and gives 0, 0.1 s is 1.82 and gives 2. A negative time gives 0.
  const Case cases[] = {{0, 0},   {0.02, 0}, {0.03, 1}, {0.04, 1}, {0.05, 1}, {0.08, 1},
                        {0.1, 2}, {0.2, 4},  {0.4, 7},  {0.5, 9},  {1.0, 18}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(delayTickCount(c.seconds), c.ticks) << c.seconds;
}

TEST(Clock, DelayEndsOnATickChangeSoTheFirstTickMayBeShort) {
  testing::Machine m;
  m.clock.advanceTo(3 * kCyclesPerTick + 1000);
  m.console.delaySeconds(0.1);  // two ticks: the rest of tick 3, then tick 4
  EXPECT_EQ(m.clock.now(), 5 * kCyclesPerTick);
  m.console.delaySeconds(0.02);  // no wait at all
  EXPECT_EQ(m.clock.now(), 5 * kCyclesPerTick);
}

TEST(Clock, KeysTypedDuringADelayStayQueued) {
  testing::Machine m;
  m.frontEnd.scheduleKey("x", kCyclesPerTick / 2);
  m.console.delaySeconds(0.2);
  EXPECT_EQ(m.console.readKey(), "x");
  // An empty string means that no key is queued; readKey does not wait for one.
  EXPECT_EQ(m.console.readKey(), "");
}

TEST(Clock, SecondsSinceMidnightCountsWholeTicks) {
  VirtualClock clock(3600.0);
  // 3600 s is 65543.3 ticks; the BIOS count is whole ticks of 0.0549254932 s.
  EXPECT_NEAR(secondsSinceMidnight(clock), 65543 * 0.05492549321979919, 1e-9);
  clock.advanceTo(10 * kCyclesPerTick);
  EXPECT_NEAR(secondsSinceMidnight(clock), 65553 * 0.05492549321979919, 1e-9);
}

TEST(Random, SameSeedSameSequenceAndValuesInUnitRange) {
  Random a, b;
  a.randomize(1234.5);
  b.randomize(1234.5);
  for (int i = 0; i < 1000; ++i) {
    const double x = a.randomUnit();
    ASSERT_EQ(x, b.randomUnit());
    ASSERT_GE(x, 0.0);
    // 1.0 itself must not come out: a die throw takes 6 times this value as an index from 0 to 5.
    ASSERT_LT(x, 1.0);
  }
  Random c;
  c.randomize(1234.55);
  EXPECT_NE(c.randomUnit(), a.randomUnit());
}

TEST(Random, DiceFacesAreEvenlyLikely) {
  Random r;
  r.seedInteger(42);
  int counts[6] = {};
  const int throws = 60000;
  for (int i = 0; i < throws; ++i) ++counts[static_cast<int>(6 * r.randomUnit())];
  // Each face is expected 10000 times with a standard deviation of about 91, so 400 is a wide
  // margin; the fixed seed makes the result the same in each run.
  for (int face = 0; face < 6; ++face) EXPECT_NEAR(counts[face], throws / 6, 400) << face + 1;
}

}  // namespace
}  // namespace torvak
