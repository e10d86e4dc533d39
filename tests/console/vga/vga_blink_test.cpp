/*
 * Checks the timing of VGA blinking, counted in frames of 70 Hz from time zero. One function gives
 * the phase at an instant, one the instant of the next change, and one says whether a phase calls
 * for drawing again; the tests feed the second's result back into the first to show that they
 * agree.
 */
#include "console/vga/vga_blink.h"

#include <gtest/gtest.h>

namespace torvak {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(VgaBlink, CharactersChangeEverySixteenFramesAndTheCursorEveryEight) {
  struct Case {
    microseconds at;
    VgaBlinkPhase phase;
  };
  // A frame of 70 Hz lasts 14285.7 microseconds: 8 frames 114.3 ms, 16 frames 228.6 ms.
  const Case cases[] = {
      {microseconds(0), {true, true}},       {microseconds(114285), {true, true}},
      {microseconds(114286), {true, false}}, {microseconds(228571), {true, false}},
      {microseconds(228572), {false, true}}, {microseconds(342858), {false, false}},
      {microseconds(457143), {true, true}},  {microseconds(10'000'000), {false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vgaBlinkPhase(c.at, true), c.phase) << c.at.count() << " us";
  }
}

TEST(VgaBlink, WithoutBlinkingEverythingStaysShown) {
  // With blinking on, 120 ms would hide the cursor, 230 ms the characters and 350 ms both.
  for (int ms : {0, 120, 230, 350, 1000}) {
    EXPECT_EQ(vgaBlinkPhase(milliseconds(ms), false), (VgaBlinkPhase{true, true}));
  }
  EXPECT_EQ(nextVgaBlinkChange(milliseconds(5), true, true, false), std::nullopt);
}

TEST(VgaBlink, NextChangeIsTheFirstInstantOfTheNewPhase) {
  EXPECT_EQ(nextVgaBlinkChange(milliseconds(5), false, false, true), std::nullopt);
  const auto characters = nextVgaBlinkChange(milliseconds(5), true, false, true);
  ASSERT_TRUE(characters);
  // 16 frames last 228571428.57 ns; rounding up makes the result the first nanosecond inside the
  // new phase, while one nanosecond earlier still shows the old one.
  EXPECT_EQ(*characters, nanoseconds(228'571'429));
  EXPECT_FALSE(vgaBlinkPhase(*characters, true).charactersShown);
  EXPECT_TRUE(vgaBlinkPhase(*characters - nanoseconds(1), true).charactersShown);
  // Waiting for the cursor also catches every change of the characters.
  const auto cursor = nextVgaBlinkChange(milliseconds(120), true, true, true);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(*cursor, nanoseconds(228'571'429));
  // From exactly a change on, the next one is a whole period later.
  EXPECT_EQ(nextVgaBlinkChange(*characters, true, false, true), nanoseconds(457'142'858));
}

TEST(VgaBlink, RedrawIsDueOnlyForASignalTheScreenFollows) {
  struct Case {
    VgaBlinkPhase now;
    bool charactersBlink;
    bool cursorBlinks;
    bool due;
  };
  // Both were shown when last drawn, so a hidden signal is a difference, but it counts only
  // together with its own flag.
  const VgaBlinkPhase drawn{true, true};
  const Case cases[] = {
      {{true, true}, true, true, false},   {{false, true}, true, false, true},
      {{false, true}, false, true, false}, {{true, false}, false, true, true},
      {{true, false}, true, false, false}, {{false, false}, false, false, false},
      {{false, false}, true, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vgaBlinkRedrawDue(drawn, c.now, c.charactersBlink, c.cursorBlinks), c.due)
        << c.now.charactersShown << c.now.cursorShown << c.charactersBlink << c.cursorBlinks;
  }
}

}  // namespace
}  // namespace torvak
