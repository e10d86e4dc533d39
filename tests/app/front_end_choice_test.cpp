/*
 * Table-driven checks of how the front end is chosen from a wish, two terminal flags, a display
 * and a build flag. Each row is turned into one request, and its result is compared on kind,
 * fallback and whether a message came with it. The later tests pin down the message for three
 * different reasons for a refusal, and which values of a display variable count as a display.
 */
#include "app/front_end_choice.h"

#include <gtest/gtest.h>

namespace torvak {
namespace {

TEST(FrontEndChoice, WishTerminalsDisplayAndBuildDecide) {
  using enum FrontEndWanted;
  using Kind = FrontEndKind;
  struct Case {
    FrontEndWanted wanted;
    bool stdinTty, stdoutTty, display, built;
    Kind kind;
    bool fallback;
  };
  const Case cases[] = {
      // Without a wish: the terminal as always, else the window on a display.
      {Automatic, true, true, true, true, Kind::Terminal, false},
      {Automatic, true, true, false, false, Kind::Terminal, false},
      {Automatic, false, false, true, true, Kind::Window, false},
      {Automatic, true, false, true, true, Kind::Window, false},
      {Automatic, false, true, true, true, Kind::Window, false},
      {Automatic, false, false, false, true, Kind::None, false},
      {Automatic, false, false, true, false, Kind::None, false},
      // --terminal never opens a window.
      {Terminal, true, true, true, true, Kind::Terminal, false},
      {Terminal, false, true, true, true, Kind::None, false},
      // --window even from a terminal; the terminal takes over if the window cannot open.
      {Window, true, true, true, true, Kind::Window, true},
      {Window, true, true, false, true, Kind::Window, true},
      {Window, false, false, false, true, Kind::Window, false},
      {Window, true, true, true, false, Kind::None, false},
  };
  for (const Case& c : cases) {
    const FrontEndChoice choice =
        chooseFrontEnd({c.wanted, c.stdinTty, c.stdoutTty, c.display, c.built});
    // The pointer difference gives the row's index from 0, so a failure names its row: the first
    // terminal row is case 0.
    const std::string what = "case " + std::to_string(&c - cases);
    EXPECT_EQ(choice.kind, c.kind) << what;
    EXPECT_EQ(choice.terminalAsFallback, c.fallback) << what;
    // A message belongs to a refusal and to nothing else: it is empty for Terminal and Window, and
    // filled for None.
    EXPECT_EQ(choice.message.empty(), c.kind != Kind::None) << what;
  }
}

TEST(FrontEndChoice, MessagesSayWhatIsMissing) {
  // An empty request has no terminal, no display and no window built, and the answer names the
  // terminal alone.
  EXPECT_EQ(chooseFrontEnd({}).message,
            "TORVAK needs a terminal: standard input and output must both be one.");
  // With the window built and only the display missing, the text must name the variable to set.
  EXPECT_NE(chooseFrontEnd({.windowBuilt = true}).message.find("DISPLAY"), std::string::npos);
  EXPECT_NE(chooseFrontEnd({.wanted = FrontEndWanted::Window}).message.find("without its window"),
            std::string::npos);
}

TEST(FrontEndChoice, AnEmptyVariableNamesNoDisplay) {
  EXPECT_FALSE(namesDisplay(nullptr));
  EXPECT_FALSE(namesDisplay(""));
  EXPECT_TRUE(namesDisplay(":0"));
  EXPECT_TRUE(namesDisplay("wayland-0"));
}

}  // namespace
}  // namespace torvak
