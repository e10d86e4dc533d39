/*
 * Checks what a throw shows, sounds and changes, and how dice are held between throws. The dice
 * are rigged where a test needs known values, keys are pressed, and then the game state is
 * compared with the characters, colours and tones. A die's place on the screen follows from its
 * number, 15 columns apart, and the face drawn there has to match the value in the state.
 */
#include <gtest/gtest.h>

#include <array>

#include "scenarios/game_scenario.h"

namespace torvak::testing {
namespace {

// The inside of die n's box, three rows of nine cells, a pip as 'o'.
std::array<std::string, 3> face(const Scenario& s, int die) {
  std::array<std::string, 3> rows;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 9; ++c) {
      // Die 1 covers columns 6 to 14 and die 5, at 15 * 4 + 6, columns 66 to 74. Anything but a
      // pip or a blank becomes a question mark, which matches no face and shows up in the failure
      // message.
      const std::uint8_t ch = s.character(21 + r, 15 * (die - 1) + 6 + c);
      rows[r] += ch == 254 ? 'o' : ch == ' ' ? ' ' : '?';
    }
  }
  return rows;
}

// Indexed by the value of the die, so entry 0 stays empty.
const std::array<std::array<std::string, 3>, 7> kFaces = {{
    {},
    {{"         ", "    o    ", "         "}},
    {{" o       ", "         ", "       o "}},
    {{" o       ", "    o    ", "       o "}},
    {{" o     o ", "         ", " o     o "}},
    {{" o     o ", "    o    ", " o     o "}},
    {{" o     o ", " o     o ", " o     o "}},
}};

// A rattle is five pairs of tones, 99 Hz and then 30000 Hz, which is too high to hear and so works
// as a pause. The size is checked first, so a short list gives false and is never read past its
// end.
bool isRattle(const std::vector<ScheduledTone>& tones, std::size_t from) {
  if (tones.size() < from + 10) return false;
  for (std::size_t i = 0; i < 10; i += 2) {
    if (tones[from + i].freqHz != 99 || tones[from + i].soundUnits != 3) return false;
    if (tones[from + i + 1].freqHz != 30000 || tones[from + i + 1].soundUnits != 32) return false;
  }
  return true;
}

TEST(Throw, ShowsEveryFaceWithItsPipsAndMarksTheThrow) {
  Scenario s;
  startGame(s, {"Ann"});
  rigNextThrow(s, {1, 2, 3, 4, 5});
  s.clearTones();
  s.press(kEnter);
  EXPECT_TRUE(isRattle(s.tones(), 0));
  for (int die = 1; die <= 5; ++die) {
    EXPECT_EQ(s.game().diceValues[die], die);
    EXPECT_EQ(face(s, die), kFaces[die]) << "die " << die;
  }
  EXPECT_EQ(s.attribute(21, 7), 0x1F);
  EXPECT_EQ(s.text(25, 9, 3), " * ");
  EXPECT_EQ(s.attribute(25, 10), 0x0F);
  // No die is held, so all five take new values.
  rigNextThrow(s, {6, 6, 5, 6, 1});
  s.press(kEnter);
  EXPECT_EQ(face(s, 1), kFaces[6]);
  EXPECT_EQ(face(s, 5), kFaces[1]);
  // Starts at column 9: the first mark takes three cells and the border twelve, which puts the
  // second star at column 25, under die 2.
  EXPECT_EQ(s.text(25, 9, 18), " * ════════════ * ");
}

TEST(Throw, FirstThrowWaitsForEnterAndRefusesOtherKeys) {
  Scenario s;
  startGame(s, {"Ann"});
  const TextScreen before = s.screen();
  s.clearTones();
  s.type("x1 ");
  s.press({kF1, kRight, kTab});
  EXPECT_EQ(beepsIn(s.tones()), 6);
  // As many tones as beeps, so the refused keys started no rattle either.
  EXPECT_EQ(s.tones().size(), 6u);
  EXPECT_TRUE(s.screen().sameImage(before));
  EXPECT_EQ(s.game().diceValues[1], 0);
}

TEST(Throw, MarksStandUnderEveryDieAfterTheFifthThrow) {
  Scenario s;
  startGame(s, {"Ann"});
  throwFiveTimes(s);
  ASSERT_TRUE(atEndOfTurn(s));
  for (int column : {10, 25, 40, 55, 70}) EXPECT_EQ(s.character(25, column), '*');
  // The border runs up to column 8; the blank in column 9 already belongs to the mark around
  // column 10.
  EXPECT_EQ(s.text(25, 2, 8), "╚══════ ");
}

TEST(Holding, TogglesDiceWithLabelsAndRefusesOtherKeys) {
  Scenario s;
  startGame(s, {"Ann"});
  avoidFiveOfAKind(s);
  s.press(kEnter);
  ASSERT_TRUE(atHoldWait(s));
  EXPECT_EQ(s.text(11, 54, 21), "         Ann         ");
  EXPECT_EQ(s.text(14, 54, 21), std::string(21, ' '));
  s.type("3");
  // The label of die n starts at column 15 * (n - 1) + 5, which is 35 for die 3; the attribute is
  // read at column 39, on its first letter.
  EXPECT_EQ(s.text(18, 35, 11), "    Vast   ");
  EXPECT_EQ(s.attribute(18, 39), 0x6F);
  EXPECT_TRUE(s.game().diceHeld[3]);
  s.type("3");
  EXPECT_EQ(s.text(18, 35, 11), std::string(11, ' '));
  EXPECT_EQ(s.attribute(18, 39), 0x0F);
  EXPECT_FALSE(s.game().diceHeld[3]);
  s.clearTones();
  // 6 and 0 lie just outside the digits of the five dice. These three characters and the two keys
  // after them give the five beeps.
  s.type("60a");
  s.press({kLeft, kF1});
  EXPECT_EQ(beepsIn(s.tones()), 5);
  EXPECT_EQ(s.game().diceHeld, (std::array<bool, 6>{false, false, false, false, false, false}));
}

TEST(Holding, HeldDiceKeepValueAndFaceWhileTheOthersAreThrown) {
  Scenario s;
  startGame(s, {"Ann"});
  rigNextThrow(s, {1, 2, 3, 4, 6});
  s.press(kEnter);
  s.type("24");
  // Only three values, as only dice 1, 3 and 5 are thrown; they are filled in order of number,
  // giving 5, 2, 5, 4, 1.
  rigNextThrow(s, {5, 5, 1});
  s.press(kEnter);
  EXPECT_EQ(s.game().diceValues, (std::array<int, 6>{0, 5, 2, 5, 4, 1}));
  EXPECT_EQ(face(s, 2), kFaces[2]);
  EXPECT_EQ(face(s, 4), kFaces[4]);
  EXPECT_EQ(face(s, 3), kFaces[5]);
  // Holds last for the rest of the turn.
  EXPECT_EQ(s.text(18, 20, 11), "    Vast   ");
  EXPECT_EQ(s.game().diceHeld, (std::array<bool, 6>{false, false, true, false, true, false}));
}

TEST(Holding, AllFiveHeldChangesNoDieButMarksAndRattles) {
  Scenario s;
  startGame(s, {"Ann"});
  rigNextThrow(s, {1, 2, 3, 4, 6});
  s.press(kEnter);
  s.type("12345");
  const auto valuesBefore = s.game().diceValues;
  const TextScreen before = s.screen();
  s.clearTones();
  s.press(kEnter);
  EXPECT_EQ(s.game().diceValues, valuesBefore);
  EXPECT_TRUE(isRattle(s.tones(), 0));
  // The rattle takes tones 0 to 9, so the next one, at index 10, already belongs to the arrow.
  EXPECT_EQ(s.tones()[10].freqHz, 200);  // then the arrow
  EXPECT_EQ(s.text(25, 24, 3), " * ");
  // The rows from the hold labels down through the boxes must not change; row 25 is left out
  // because it gets the new mark.
  for (int row = 18; row <= 24; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(s.screen().at(row, column), before.at(row, column)) << row << "," << column;
    }
  }
}

TEST(Holding, DigitsTypedWhileTheDiceRollHoldNothing) {
  Scenario s;
  startGame(s, {"Ann"});
  avoidFiveOfAKind(s);
  // The digits come at ticks 0.5 to 4.5 after Enter, while the dice are still rolling. They must
  // be dropped and not kept for the holding step that follows.
  for (int i = 0; i < 5; ++i) s.pressLater(0.5 + i, characterKey(static_cast<char>('1' + i)));
  s.press(kEnter);
  ASSERT_TRUE(atHoldWait(s));
  EXPECT_EQ(s.game().diceHeld, (std::array<bool, 6>{false, false, false, false, false, false}));
  EXPECT_EQ(s.text(18, 2, 77), "║" + std::string(75, ' ') + "║");
}

TEST(Holding, EnterAsFirstKeyThrowsAllDiceAfterTheFirstHoldingStep) {
  Scenario s;
  startGame(s, {"Ann"});
  rigNextThrow(s, {1, 2, 3, 4, 6});
  s.press(kEnter);
  // Five values, since nothing was held: Enter alone is a valid answer to the holding step.
  rigNextThrow(s, {2, 3, 4, 6, 6});
  s.press(kEnter);
  EXPECT_EQ(s.game().diceValues, (std::array<int, 6>{0, 2, 3, 4, 6, 6}));
}

}  // namespace
}  // namespace torvak::testing
