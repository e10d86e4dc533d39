/*
 * Plays scripted games and presses Escape at the waits and in the middle of animations, to check
 * the question whether to abandon the game. Answering N must bring back the screen as it was and
 * let the game go on as if nothing had happened; J must lead to the title screen and menu. The
 * tests compare whole screens, tones and clock time, either with a copy taken before Escape or
 * with a second game played without it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scenarios/game_scenario.h"

namespace torvak::testing {
namespace {

// After the question is answered N only the cell it used to find the colours (row 25, column
// 79) differs: it is left light grey on black.
void expectRestored(const TextScreen& before, const TextScreen& after) {
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (row == 25 && column == 79) continue;
      // A failed ASSERT leaves only this helper, at the first differing cell; the calling test
      // goes on.
      ASSERT_EQ(after.at(row, column), before.at(row, column)) << row << "," << column;
    }
  }
  EXPECT_EQ(after.at(25, 79), (Cell{' ', 0x07}));
  EXPECT_EQ(after.cursorRow, before.cursorRow);
  EXPECT_EQ(after.cursorColumn, before.cursorColumn);
  EXPECT_EQ(after.cursorVisible, before.cursorVisible);
  EXPECT_EQ(after.foreground, before.foreground);
  EXPECT_EQ(after.background, before.background);
}

// Ann's first throw struck 16; she waits to hold dice.
void toFirstHoldingStep(Scenario& s) {
  startGame(s, {"Ann"});
  rigNextThrow(s, {1, 2, 3, 4, 6});
  s.press(kEnter);
}

void toEndOfTurn(Scenario& s) {
  startGame(s, {"Ann"});
  throwFiveTimes(s);
}

TEST(AbortQuestion, EscapeThenNRestoresTheScreenAtEveryWait) {
  struct Case {
    const char* what;
    void (*reach)(Scenario&);
    // Tells whether the intended wait was really reached, so that a broken setup is not mistaken
    // for a fault of the question.
    bool (*at)(const Scenario&);
  };
  const Case cases[] = {
      {"first throw", [](Scenario& s) { startGame(s, {"Ann"}); }, atThrowWait},
      {"holding", toFirstHoldingStep, atHoldWait},
      {"end of turn", toEndOfTurn, atEndOfTurn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    c.reach(s);
    ASSERT_TRUE(c.at(s));
    const TextScreen before = s.screen();
    s.press(kEsc);
    ASSERT_TRUE(askingToAbort(s));
    EXPECT_EQ(s.attribute(13, 27), 0x5F);
    s.clearTones();
    s.press({kEsc, kEnter});  // only J and N answer
    EXPECT_EQ(s.tones().size(), 2u);
    s.type("n");
    expectRestored(before, s.screen());
    // The second round shows that the screen is kept afresh each time, and that the capital letter
    // answers too.
    s.press(kEsc);  // asks again
    ASSERT_TRUE(askingToAbort(s));
    s.type("N");
    expectRestored(before, s.screen());
  }
}

TEST(AbortQuestion, EscapeThenNDuringAnimationsChangesNothingElse) {
  // Ann's second throw strikes 20, the last open number: roll, arrow, blink and card flash.
  // Times are clock ticks after Enter.
  struct Case {
    const char* what;
    double escapeAt;
    bool (*under)(const Scenario&);  // what the question stands over
  };
  const Case cases[] = {
      {"roll", 2, [](const Scenario& s) { return s.character(5, 26) == ' '; }},
      {"arrow", 10, [](const Scenario& s) { return s.character(5, 26) == '>'; }},
      {"blink", 45,
       [](const Scenario& s) {
         return s.text(5, 29, 11) == "    20     " && s.character(5, 26) == '>';
       }},
      {"card flash", 80,
       [](const Scenario& s) {  // the tune has begun
         return std::any_of(s.tones().begin(), s.tones().end(),
                            [](const ScheduledTone& t) { return std::abs(t.freqHz - 264) < 1; });
       }},
  };
  // Plays the same game each time, with Escape as the only difference; 0 means no Escape.
  auto play = [](Scenario& s, double escapeAt) {
    toFirstHoldingStep(s);
    auto& card = s.game().scoreCard[1];
    // Overwrites the whole card, so that 20 is the one number left. The rigged dice 3 + 4 + 4 + 4
    // + 5 make 20 and complete the card.
    for (int n = 5; n <= 30; ++n) card[n] = n == 20 ? 0 : n;
    rigNextThrow(s, {3, 4, 4, 4, 5});
    // Has to be scheduled before Enter, because the throw and its animations run from that key
    // press.
    if (escapeAt > 0) s.pressLater(escapeAt, kEsc);
    s.press(kEnter);
  };
  Scenario plain;
  play(plain, 0);
  ASSERT_TRUE(atHoldWait(plain));
  ASSERT_EQ(plain.game().cardsCompleted[1], 1);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    play(s, c.escapeAt);
    ASSERT_TRUE(askingToAbort(s));
    EXPECT_TRUE(c.under(s));
    s.type("n");
    ASSERT_TRUE(atHoldWait(s));
    expectRestored(plain.screen(), s.screen());
    EXPECT_EQ(s.tones(), plain.tones());
    // Equal clocks mean that the time spent on the question does not count: the animation picks up
    // at the tick where it stopped, and the tones keep their places.
    EXPECT_EQ(s.now(), plain.now());
  }
}

TEST(AbortQuestion, JAbandonsTheGameForTheTitleScreenAndMenu) {
  for (bool atEnd : {false, true}) {
    SCOPED_TRACE(atEnd ? "end of turn" : "first throw");
    Scenario s;
    if (atEnd) {
      toEndOfTurn(s);
    } else {
      startGame(s, {"Ann"});
    }
    s.press(kEsc);
    s.type("j");
    EXPECT_EQ(s.text(14, 31, 16), "1. Torvak spelen");
    EXPECT_EQ(s.text(5, 12, 2), "▓▓");
    // The bottom line, where the marks of the throws stood, must be blank again.
    EXPECT_EQ(s.row(25), std::string(80, ' '));
    // Choosing from the menu shows that it works and is not merely drawn: the question about the
    // number of players follows.
    s.type("1");
    EXPECT_EQ(s.text(20, 30, 23), "Kies het aantal spelers");
  }
}

}  // namespace
}  // namespace torvak::testing
