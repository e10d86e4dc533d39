/*
 * Checks how music strings become tones and how the speaker queues them on a clock. parseMusic
 * turns text into tone requests and updates a MusicState with settings such as octave and
 * background mode. The speaker gives each tone a start right after the one before it. Time in
 * these tests moves only when a call has to wait, so reading the clock afterwards shows whether
 * and how long it blocked.
 */
#include "console/speaker.h"

#include <gtest/gtest.h>

#include "console/machine.h"
#include "console/music.h"

namespace torvak {
namespace {

constexpr const char* kCardTune = "MB T180 O2 L8 CDEFGAB>C2 pp C<BAGFEDC2";

TEST(Music, CardTuneNotesAndLengths) {
  MusicState state;
  const MusicParse parse = parseMusic(kCardTune, state);
  ASSERT_TRUE(parse.valid);
  ASSERT_EQ(parse.tones.size(), 18u);
  // The scale uses whole-number ratios to C, such as 3/2 for G (396 / 264), not equal temperament,
  // which would put this C near 261.6 Hz. The tolerance of 0.1 tells the two apart.
  const double expectedHz[] = {264.0, 297.0, 330.0, 352.0, 396.0, 440.0, 495.0, 528.0};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(parse.tones[i].freqHz, expectedHz[i], 0.1) << i;
  // An eighth note at T180 lasts 97 units of 1/32 tick, 7/8 of it sounding.
  EXPECT_EQ(parse.tones[0].soundUnits + parse.tones[0].silenceUnits, 97);
  EXPECT_EQ(parse.tones[0].soundUnits, 85);
  // C2: a half note.
  EXPECT_EQ(parse.tones[7].soundUnits + parse.tones[7].silenceUnits, 388);
  // "pp": two eighth rests.
  EXPECT_EQ(parse.tones[8], (ToneRequest{0, 0, 97}));
  EXPECT_EQ(parse.tones[9], (ToneRequest{0, 0, 97}));
  EXPECT_NEAR(parse.tones[10].freqHz, 528.0, 0.1);  // still octave 3 after '>'
  EXPECT_NEAR(parse.tones[11].freqHz, 495.0, 0.1);  // B after "<": octave 2
  EXPECT_TRUE(state.background);
  EXPECT_EQ(state.octave, 2);
}

TEST(Music, CommandsTable) {
  struct Case {
    const char* text;
    double freqHz;
    int soundUnits;
    int silenceUnits;
  };
  // Defaults: octave 4, quarter notes, T120 (a quarter is 291 units).
  const Case cases[] = {
      {"A", 1760.0, 255, 36},
      {"o2 a", 440.0, 255, 36},
      {"O0C", 66.0, 255, 36},
      {"O2A#", 466.9, 255, 36},
      {"O2B+", 528.0, 255, 36},
      {"O2C-", 247.5, 255, 36},
      {"O2 A8", 440.0, 128, 18},
      {"O2 A.", 440.0, 382, 55},
      {"O2 A..", 440.0, 446, 64},
      {"ML O2 A", 440.0, 291, 0},
      {"MS O2 A", 440.0, 146, 145},
      {"L2 O2 A", 440.0, 510, 73},
      {"T240 O2 A", 440.0, 128, 18},
      {"P", 0, 0, 291},
      {"P8.", 0, 0, 218},
      {"O6 > > B", 7919.5, 255, 36},
      {"O0 < C", 66.0, 255, 36},
      {"o2,a;", 440.0, 255, 36},
  };
  for (const auto& c : cases) {
    // A fresh state for each case, since settings such as T240 would otherwise carry over into the
    // next string.
    MusicState state;
    const MusicParse parse = parseMusic(c.text, state);
    ASSERT_TRUE(parse.valid) << c.text;
    ASSERT_EQ(parse.tones.size(), 1u) << c.text;
    EXPECT_NEAR(parse.tones[0].freqHz, c.freqHz, 0.5) << c.text;
    EXPECT_EQ(parse.tones[0].soundUnits, c.soundUnits) << c.text;
    EXPECT_EQ(parse.tones[0].silenceUnits, c.silenceUnits) << c.text;
  }
}

TEST(Music, IllegalStringsAreRefused) {
  // Numbers are probed just outside their range (7 for O, 0 and 65 for L, 31 and 256 for T), next
  // to commands that lack their argument or are unknown.
  for (const char* text :
       {"O7", "O", "L0", "L65", "T31", "T256", "A65", "MX", "M", "X", "N12", "P0"}) {
    MusicState state;
    EXPECT_FALSE(parseMusic(text, state).valid) << text;
  }
}

TEST(Speaker, TonesPlayInQueueOrderBackToBack) {
  testing::Machine m;
  EXPECT_EQ(m.speaker.sound(200, 2), 0);
  EXPECT_EQ(m.speaker.sound(99, 0.1), 0);
  EXPECT_EQ(m.speaker.sound(30000, 1), 0);
  EXPECT_EQ(m.speaker.playMusic("MB O2 L8 C"), 0);
  const auto& tones = m.tones();
  ASSERT_EQ(tones.size(), 4u);
  EXPECT_EQ(tones[0], (ScheduledTone{0, 200, 64, 0}));
  // 0.1 tick is 3.2 units and rounds to 3, so the starts add up to 64, 67 and then 99 units.
  EXPECT_EQ(tones[1], (ScheduledTone{64 * kCyclesPerToneUnit, 99, 3, 0}));
  EXPECT_EQ(tones[2], (ScheduledTone{67 * kCyclesPerToneUnit, 30000, 32, 0}));
  EXPECT_EQ(tones[3].start, 99 * kCyclesPerToneUnit);
  EXPECT_EQ(m.clock.now(), 0);  // nothing waited
}

TEST(Speaker, DurationsRoundToAThirtySecondTickAndAtLeastOne) {
  testing::Machine m;
  EXPECT_EQ(m.speaker.sound(250, 0.4), 0);
  EXPECT_EQ(m.speaker.sound(250, 0.001), 0);
  // 0.4 * 32 = 12.8 rounds to 13, while 0.001 * 32 would round to 0 and is raised to 1.
  EXPECT_EQ(m.tones()[0].soundUnits, 13);
  EXPECT_EQ(m.tones()[1].soundUnits, 1);
}

TEST(Speaker, IllegalCallsAreErrorsAndQueueNothing) {
  testing::Machine m;
  EXPECT_EQ(m.speaker.sound(36, 1), Speaker::kIllegalFunctionCall);
  EXPECT_EQ(m.speaker.sound(32768, 1), Speaker::kIllegalFunctionCall);
  EXPECT_EQ(m.speaker.sound(440, -1), Speaker::kIllegalFunctionCall);
  EXPECT_EQ(m.speaker.sound(37, 1), 0);
  // Only the last call, at the lowest legal frequency of 37, left a tone behind.
  EXPECT_EQ(m.tones().size(), 1u);
}

TEST(Speaker, SoundBlocksOnlyWhileThirtyTwoTonesWait) {
  testing::Machine m;
  // The first tone starts sounding at once; 32 more fill the queue without any wait.
  for (int i = 0; i < 33; ++i) EXPECT_EQ(m.speaker.sound(440, 1), 0);
  EXPECT_EQ(m.clock.now(), 0);
  EXPECT_EQ(m.speaker.waitingCount(), 32u);
  // The next one has to wait until the first waiting tone starts: after one tick.
  EXPECT_EQ(m.speaker.sound(880, 1), 0);
  EXPECT_EQ(m.clock.now(), kCyclesPerTick);
  EXPECT_EQ(m.tones().back().start, 33 * kCyclesPerTick);
}

TEST(Speaker, ForegroundMusicReturnsWhenTheQueueHasDrained) {
  testing::Machine m;
  EXPECT_EQ(m.speaker.playMusic("MF T120 L4 O2 C"), 0);
  // The wait covers the whole quarter note, including the silence that ends it, not just its
  // sounding part.
  EXPECT_EQ(m.clock.now(), 291 * kCyclesPerToneUnit);
  EXPECT_EQ(m.speaker.playMusic("MB C"), 0);
  EXPECT_EQ(m.clock.now(), 291 * kCyclesPerToneUnit);
}

}  // namespace
}  // namespace torvak
