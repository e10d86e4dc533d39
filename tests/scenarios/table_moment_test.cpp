#include <gtest/gtest.h>

#include "scenarios/game_scenario.h"

// What the program says it waits for at each wait, which decides whose keys count at a shared
// table.
namespace torvak::testing {
namespace {

TableMoment momentOf(Scenario& s) {
  return s.program().frame.moment;
}

TEST(TableMoment, EachWaitOfAGameSaysWhoseItIs) {
  Scenario s;
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::Other, 0}));
  s.type("1");
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::Other, 0}));
  s.type("2");
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::PlayerName, 1}));
  s.type("Ann");
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::PlayerName, 1}));
  s.press(kEnter);
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::PlayerName, 2}));
  s.type("Bob");
  s.press(kEnter);
  ASSERT_TRUE(atThrowWait(s));
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::FirstThrow, 1}));

  avoidFiveOfAKind(s);
  s.press(kEnter);
  ASSERT_TRUE(atHoldWait(s));
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::Hold, 1}));
  s.press(kEsc);
  ASSERT_TRUE(askingToAbort(s));
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::AbortQuestion, 0}));
  s.type("n");
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::Hold, 1}));
  for (int i = 0; i < 4; ++i) {
    avoidFiveOfAKind(s);
    s.press(kEnter);
  }
  ASSERT_TRUE(atEndOfTurn(s));
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::EndOfTurn, 1}));
  s.press(kEnter);
  ASSERT_TRUE(atThrowWait(s));
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::FirstThrow, 2}));

  // Breaking the game off leaves every moment of it behind.
  s.press(kEsc);
  s.type("j");
  ASSERT_EQ(s.text(20, 30, 21), "Kies een mogelijkheid");
  EXPECT_EQ(momentOf(s), (TableMoment{TableWait::Other, 0}));
}

}  // namespace
}  // namespace torvak::testing
