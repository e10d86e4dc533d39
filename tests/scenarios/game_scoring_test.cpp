/*
 * Checks how a throw's total is scored: the arrow that runs to it, the strike, the points, the
 * renewal of a full card and the draw after five of a kind. The tests steer the game by writing
 * straight into its state (dice, card, completed cards) while it stands in a wait, then press
 * Enter and compare screen, state and recorded tones. Where a test looks at a moment inside an
 * animation, it queues Esc beforehand: the abort box holds the game there, and "n" lets it go on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "console/music.h"
#include "frame/screen_text.h"
#include "game/score_card.h"
#include "scenarios/game_scenario.h"

namespace torvak::testing {
namespace {

// One player, Ann, whose first throw struck 16; waiting in the first holding step.
void atFirstHoldingStep(Scenario& s) {
  startGame(s, {"Ann"});
  rigNextThrow(s, {1, 2, 3, 4, 6});
  s.press(kEnter);
  // A failed ASSERT leaves only this helper; the calling test goes on. The score is now 1+2+3+4+6
  // = 16, on which later sums build.
  ASSERT_TRUE(atHoldWait(s));
}

// Holds all five dice and gives them these faces, so the next throw scores exactly them.
void holdAll(Scenario& s, const std::array<int, 5>& faces) {
  s.type("12345");
  // diceValues counts the dice from 1, faces from 0. No die is free any more, so the next throw
  // leaves these values as they are.
  for (int die = 1; die <= 5; ++die) s.game().diceValues[die] = faces[die - 1];
}

// In a card 0 is an open number and n itself a struck one. Only the card is written here:
// playerScore keeps its old value until a later strike recomputes it.
void strikeAllBut(Scenario& s, int openNumber) {
  auto& card = s.game().scoreCard[1];
  for (int n = 5; n <= 30; ++n) card[n] = n == openNumber ? 0 : n;
}

std::vector<double> frequencies(const std::vector<ScheduledTone>& tones) {
  std::vector<double> out;
  for (const auto& tone : tones) out.push_back(tone.freqHz);
  return out;
}

// The arrow sounds once per number from 5 up to the total, 40 Hz higher at each step: a total of
// 17 gives 13 tones, from 200 to 680 Hz.
std::vector<double> arrowFrequencies(int total) {
  std::vector<double> out;
  for (int m = 5; m <= total; ++m) out.push_back(40.0 * m);
  return out;
}

// The rattle sounds even when all five dice are held, so the tones expected after holdAll begin
// with it too.
const std::vector<double> kRattle = {99, 30000, 99, 30000, 99, 30000, 99, 30000, 99, 30000};
const std::vector<double> kStrike = {300, 500, 300, 500, 300, 500};

std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Scoring, ArrowEndsBesideTheTotalThenTheTotalIsStruck) {
  struct Case {
    std::array<int, 5> faces;
    int total;
    int row, column;
    char arrow;
  };
  // The first and last number of both card columns: 5 to 17 stand on rows 3 to 15 with the arrow
  // at column 23, 18 to 30 on the same rows with it at column 26.
  for (const Case& c :
       {Case{{1, 1, 1, 1, 1}, 5, 3, 23, '<'}, Case{{3, 3, 3, 4, 4}, 17, 15, 23, '<'},
        Case{{3, 3, 4, 4, 4}, 18, 3, 26, '>'}, Case{{6, 6, 6, 6, 6}, 30, 15, 26, '>'}}) {
    SCOPED_TRACE(c.total);
    Scenario s;
    atFirstHoldingStep(s);
    holdAll(s, c.faces);
    s.clearTones();
    s.pressLater(0.5, kEsc);  // read by the key poll after the arrow
    s.press(kEnter);
    ASSERT_TRUE(askingToAbort(s));
    // The arrow has passed the lower numbers by now; it may be left only beside the total.
    for (int m = 5; m <= 30; ++m) {
      const char expected = m == c.total ? c.arrow : ' ';
      EXPECT_EQ(s.character(cardRow(m), arrowColumn(m)), expected) << m;
    }
    EXPECT_EQ(s.character(c.row, c.column), c.arrow);
    EXPECT_EQ(s.attribute(c.row, c.column), 0x2F);
    EXPECT_EQ(frequencies(s.tones()), kRattle + arrowFrequencies(c.total));
    EXPECT_EQ(s.tones().back().soundUnits, 3);
    if (c.total != 30) {  // the box hides 30
      EXPECT_EQ(s.text(c.row, cardColumn(c.total), 10), openLook(c.total));
    }

    s.type("n");
    ASSERT_TRUE(atHoldWait(s));
    EXPECT_EQ(frequencies(s.tones()), kRattle + arrowFrequencies(c.total) + kStrike);
    EXPECT_EQ(s.tones().back().soundUnits, 64);
    // Starts one cell before the number's field, so it shows the stars gone on both sides.
    EXPECT_EQ(s.text(c.row, cardColumn(c.total) - 1, 12),
              "     " + rightAligned(c.total, 2) + "     ");
    EXPECT_EQ(s.character(c.row, c.column), ' ');
    EXPECT_EQ(s.game().scoreCard[1][c.total], c.total);
    EXPECT_EQ(s.game().playerScore[1], 16 + c.total);
    EXPECT_EQ(s.text(5, 71, 4), rightAligned(16 + c.total, 4));
    EXPECT_EQ(s.attribute(5, 74), 0x6F);
  }
}

TEST(Scoring, StrikeBlinksFiveTimesBetweenOpenAndBareNumber) {
  Scenario s;
  atFirstHoldingStep(s);
  holdAll(s, {2, 2, 2, 2, 4});  // 12
  // During the blink: after the arrow (8 + 7 ticks) the number alternates every two ticks.
  s.pressLater(17, kEsc);
  s.press(kEnter);
  ASSERT_TRUE(askingToAbort(s));
  // The digits stand in columns 15 and 16 in this read and in the one after "n", which starts a
  // column further left.
  EXPECT_EQ(s.text(10, 11, 11), "    12     ");
  s.type("n");
  EXPECT_EQ(s.text(10, 10, 12), "     12     ");
}

TEST(Scoring, StruckTotalEarnsNothingAndMakesNoStrikeSound) {
  Scenario s;
  atFirstHoldingStep(s);
  holdAll(s, {1, 2, 3, 4, 6});
  s.clearTones();
  s.press(kEnter);
  // The first throw already struck 16, so the arrow runs as usual but kStrike does not follow.
  EXPECT_EQ(frequencies(s.tones()), kRattle + arrowFrequencies(16));
  EXPECT_EQ(s.game().playerScore[1], 16);
  EXPECT_EQ(s.text(5, 71, 4), "  16");
  EXPECT_EQ(s.text(cardRow(16), cardColumn(16), 10), struckLook(16));
  for (int m = 5; m <= 30; ++m) EXPECT_EQ(s.character(cardRow(m), arrowColumn(m)), ' ');
}

TEST(Scoring, ScoreCountsEarlierCardsAndTheNumbersStruckOnThisOne) {
  Scenario s;
  atFirstHoldingStep(s);
  auto& card = s.game().scoreCard[1];
  card.fill(0);
  card[5] = 5;
  s.game().cardsCompleted[1] = 1;
  holdAll(s, {1, 2, 3, 3, 3});  // 12
  s.press(kEnter);
  // A full card is worth 5+6+...+30 = 455, so 455 + 5 + 12 = 472. The first throw's 16 went with
  // fill(0), so the score must be recomputed from the card, not added to.
  EXPECT_EQ(s.game().playerScore[1], 472);
  EXPECT_EQ(s.text(5, 71, 4), " 472");
}

TEST(Scoring, FullCardFlashesToTheTuneAndIsRenewed) {
  Scenario s;
  atFirstHoldingStep(s);
  strikeAllBut(s, 20);
  s.game().cardsCompleted[1] = 2;
  holdAll(s, {2, 3, 4, 5, 6});
  s.clearTones();
  s.press(kEnter);
  ASSERT_TRUE(atHoldWait(s));
  const GameState& game = s.game();
  EXPECT_TRUE(game.cardCompleted);
  EXPECT_EQ(game.cardsCompleted[1], 3);
  EXPECT_EQ(game.playerScore[1], 3 * 455);
  EXPECT_EQ(s.text(5, 71, 4), "1365");
  for (int n = 5; n <= 30; ++n) {
    EXPECT_EQ(game.scoreCard[1][n], 0);
    EXPECT_EQ(s.text(cardRow(n), cardColumn(n), 10), openLook(n));
  }
  MusicState music;
  std::vector<double> tune;
  for (const ToneRequest& tone : parseMusic("MB T180 O2 L8 CDEFGAB>C2 pp C<BAGFEDC2", music).tones)
    tune.push_back(tone.freqHz);
  EXPECT_EQ(frequencies(s.tones()), kRattle + arrowFrequencies(20) + kStrike + tune);
  // The expected tune comes from parseMusic itself, so the comparison above cannot show a pitch
  // that is wrong in both; this ties the first note to a real frequency.
  EXPECT_NEAR(tune.front(), 264, 1);
}

TEST(Scoring, CardCompletedByTheFifthThrowIsRenewedBeforeTheTurnEnds) {
  Scenario s;
  atFirstHoldingStep(s);
  // Throws two to four. What they strike does not matter, as strikeAllBut overwrites the whole
  // card before the fifth.
  for (int i = 0; i < 3; ++i) {
    avoidFiveOfAKind(s);
    s.press(kEnter);
  }
  strikeAllBut(s, 20);
  holdAll(s, {2, 3, 4, 5, 6});
  s.press(kEnter);
  ASSERT_TRUE(atEndOfTurn(s));
  EXPECT_EQ(s.game().cardsCompleted[1], 1);
  EXPECT_EQ(s.game().playerScore[1], 455);
  EXPECT_EQ(s.text(5, 29, 10), openLook(20));
  EXPECT_EQ(s.text(3, 11, 10), openLook(5));
}

TEST(Draw, FiveOfAKindOnAnOpenTotalIsStruckWithoutADraw) {
  Scenario s;
  startGame(s, {"Ann"});
  rigNextThrow(s, {4, 4, 4, 4, 4});
  s.clearTones();
  s.press(kEnter);
  ASSERT_TRUE(atHoldWait(s));
  EXPECT_EQ(frequencies(s.tones()), kRattle + arrowFrequencies(20) + kStrike);
  EXPECT_EQ(s.game().playerScore[1], 20);
}

TEST(Draw, FiveOfAKindOnAStruckTotalDrawsAnOpenNumber) {
  Scenario s;
  startGame(s, {"Ann"});
  // With 20 already struck, the five fours find their total closed and the draw begins.
  s.game().scoreCard[1][20] = 20;
  rigNextThrow(s, {4, 4, 4, 4, 4});
  s.clearTones();
  // The draw starts about nine ticks after Enter (five faces, then 0.2 s).
  s.pressLater(12, characterKey('x'));
  s.pressLater(14, kF1);
  s.pressLater(16, kEsc);
  s.press(kEnter);
  ASSERT_TRUE(askingToAbort(s));
  EXPECT_EQ(s.text(12, 54, 21), "         Ann         ");
  EXPECT_EQ(s.text(13, 54, 21), std::string(21, ' '));
  EXPECT_EQ(s.text(14, 54, 21), "   [Enter] = Loten   ");
  int ticks = 0, beeps = 0, arrowTones = 0;
  for (const auto& tone : s.tones()) {
    ticks += tone.freqHz == 250 && tone.soundUnits == 13;
    beeps += tone.freqHz == 200 && tone.soundUnits == 64;
    // An arrow step lasts 3 units; the 99 Hz condition leaves out the rattle. The draw starts
    // without the arrow running first.
    arrowTones += tone.soundUnits == 3 && tone.freqHz != 99;
  }
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(arrowTones, 0);
  for (int n = 5; n <= 25; ++n) {  // the box hides 26 to 30
    if (n == 20) continue;
    EXPECT_EQ(s.text(cardRow(n), cardColumn(n), 10), openLook(n)) << n;
  }

  // Enter is scheduled before "n" is typed, because the resumed draw reaches no wait by itself.
  s.pressLater(3, kEnter);
  s.type("n");  // the flicker goes on until Enter
  ASSERT_TRUE(atHoldWait(s));
  const auto& card = s.game().scoreCard[1];
  int drawn = 0;
  // Looks for the one newly struck number; a second one fails the inner check.
  for (int n = 5; n <= 30; ++n) {
    if (n != 20 && card[n] != 0) {
      EXPECT_EQ(drawn, 0);
      drawn = n;
    }
  }
  ASSERT_NE(drawn, 0);
  // The 20 is the strike set by hand above: drawing 7, for example, gives 27.
  EXPECT_EQ(s.game().playerScore[1], 20 + drawn);
  EXPECT_EQ(s.text(cardRow(drawn), cardColumn(drawn) - 1, 12),
            "     " + rightAligned(drawn, 2) + "     ");
}

TEST(Draw, LastOpenNumberIsDrawnByAWaitingEnterAndCompletesTheCard) {
  Scenario s;
  atFirstHoldingStep(s);
  strikeAllBut(s, 7);
  holdAll(s, {4, 4, 4, 4, 4});
  s.clearTones();
  s.pressLater(2, kEnter);  // arrives before the first pass ends
  s.press(kEnter);
  ASSERT_TRUE(atHoldWait(s));
  int ticks = 0;
  for (const auto& tone : s.tones()) ticks += tone.freqHz == 250;
  // Enter is already waiting, so the draw stops after one tick. Only 7 is open, and 448 + 7 = 455
  // fills the card.
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(s.game().cardsCompleted[1], 1);
  EXPECT_EQ(s.game().playerScore[1], 455);
}

}  // namespace
}  // namespace torvak::testing
