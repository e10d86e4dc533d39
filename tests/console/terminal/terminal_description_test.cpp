/*
 * Points TERM at real terminfo entries and checks the colour depth and control strings that
 * describeTerminal() derives from them, or the message with which loadTerminfo() refuses a
 * terminal. The order is fixed: TermFixture sets TERM, loadTerminfo() reads it, and
 * describeTerminal() then works on the loaded entry, which it is not passed. Expected strings are
 * compared byte for byte. The padding test at the end needs no entry.
 */
#include "console/terminal/terminal_description.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace torvak {
namespace {

// Loads the terminfo entry of `term` (none: TERM unset) for one test, and puts TERM back.
class TermFixture {
 public:
  explicit TermFixture(const char* term) {
    // The value is copied into a string because the pointer from getenv() may no longer be valid
    // after the setenv() below.
    if (const char* old = std::getenv("TERM")) saved_ = old;
    if (term != nullptr) {
      setenv("TERM", term, 1);
    } else {
      unsetenv("TERM");
    }
  }
  // Runs on every way out of a test, also after loadTerminfo() has thrown or the test was skipped,
  // so unloadTerminfo() is called here even when no entry was loaded.
  ~TermFixture() {
    unloadTerminfo();
    if (saved_) {
      setenv("TERM", saved_->c_str(), 1);
    } else {
      unsetenv("TERM");
    }
  }
  TermFixture(const TermFixture&) = delete;
  TermFixture& operator=(const TermFixture&) = delete;

 private:
  // Empty means TERM was not set at all, and the destructor then unsets it again instead of
  // leaving an empty value behind.
  std::optional<std::string> saved_;
};

// Loads `term`, or skips the test when this machine has no entry for it.
#define LOAD_OR_SKIP(term)                                                \
  TermFixture fixture(term);                                              \
  try {                                                                   \
    loadTerminfo();                                                       \
  } catch (const TerminalUnavailable&) {                                  \
    GTEST_SKIP() << "no usable terminfo entry for " << (term) << " here"; \
  }

TEST(TerminalDescription, UnusableTerminalsAreRefusedWithTheReason) {
  struct Case {
    const char* term;
    std::string reason;
  };
  const Case cases[] = {
      {nullptr, "TERM is not set, so the terminal type is unknown."},
      {"no-such-terminal", "the terminal type 'no-such-terminal' is unknown."},
      {"dumb", "the terminal type 'dumb' cannot place the cursor."},
  };
  for (const Case& c : cases) {
    TermFixture fixture(c.term);
    try {
      loadTerminfo();
      // Reached only if loadTerminfo() did not throw. The null term is replaced by words before it
      // goes into the message.
      ADD_FAILURE() << "accepted " << (c.term ? c.term : "no TERM");
    } catch (const TerminalUnavailable& unavailable) {
      EXPECT_EQ(unavailable.message, c.reason);
    }
  }
}

// An arrow step of the game: one blank cell turns bright white on green.
std::string oneCellStep(const TerminalStrings& strings) {
  TerminalState state;
  TextScreen shown;
  shown.cells.fill(Cell{' ', 0x07});
  // Drawn only to bring `state` in line with a terminal showing this screen; its output is
  // dropped, so that the second call returns just the bytes of the step.
  renderScreen(shown, nullptr, strings, state);
  TextScreen next = shown;
  next.at(12, 23) = Cell{'<', 0x2F};
  return renderScreen(next, &shown, strings, state);
}

TEST(TerminalDescription, XtermWith256ColoursUsesTheSixteenAnsiColours) {
  // The macro declares the fixture in this scope, so TERM and the loaded entry last until the test
  // ends. Its skip returns from the test body itself, before anything is described.
  LOAD_OR_SKIP("xterm-256color");
  const TerminalStrings strings = describeTerminal(false, true);
  EXPECT_EQ(strings.depth, ColourDepth::Sixteen);
  EXPECT_EQ(strings.setForeground(15), "\x1b[97m");
  EXPECT_EQ(strings.setBackground(2), "\x1b[42m");
  EXPECT_EQ(oneCellStep(strings), "\x1b[12;23H\x1b[97m\x1b[42m<");
  EXPECT_EQ(describeTerminal(true, true).depth, ColourDepth::Monochrome);  // --mono
}

TEST(TerminalDescription, EightColourXtermShowsBrightAsBold) {
  LOAD_OR_SKIP("xterm");
  const TerminalStrings strings = describeTerminal(false, true);
  EXPECT_EQ(strings.depth, ColourDepth::Eight);
  // Only colours 0 to 7 exist here. Bright white, 15, is colour 7 plus the bright bit, and that
  // bit comes out as bold; no foreground code is expected in the bytes.
  EXPECT_EQ(oneCellStep(strings), "\x1b[12;23H\x1b[1m\x1b[42m<");
}

TEST(TerminalDescription, DirectColourTerminalsGetTheCgaPalette) {
  LOAD_OR_SKIP("xterm-direct");
  const TerminalStrings strings = describeTerminal(false, true);
  EXPECT_EQ(strings.depth, ColourDepth::Direct);
  // Its setaf takes 8 and up as RGB values, not palette numbers.
  EXPECT_EQ(strings.setForeground(0xFFFFFF), "\x1b[38:2::255:255:255m");
}

TEST(TerminalDescription, Vt100IsMonochromeAndItsPaddingIsNotSent) {
  LOAD_OR_SKIP("vt100");
  const TerminalStrings strings = describeTerminal(false, true);
  EXPECT_EQ(strings.depth, ColourDepth::Monochrome);
  EXPECT_EQ(strings.attributesOff, "\x1b[m\x0f");
  EXPECT_EQ(strings.moveCursor(25, 1), "\x1b[25;1H");
  // An entry without a string for hiding the cursor gives an empty string, so sending it does
  // nothing.
  EXPECT_EQ(strings.hideCursor, "");
}

TEST(TerminalDescription, PaddingIsTakenOutOfCapabilities) {
  const std::pair<const char*, const char*> cases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
      {"$<2*/>\x1b[1m", "\x1b[1m"},
      {"\x1b[%i%p1%dH$<5.5>x", "\x1b[%i%p1%dHx"},
      {"cost $<a> stays", "cost $<a> stays"},  // not a delay
      {"$<12", "$<12"},
  };
  // A delay mark is "$<", a number that may have a decimal part, optional * or / and ">". Only the
  // mark goes: the x after "$<5.5>" and the % parameters before it stay. Without a number or a
  // closing bracket the text is kept as it is.
  for (const auto& [capability, expected] : cases) {
    EXPECT_EQ(withoutPadding(capability), expected) << capability;
  }
}

}  // namespace
}  // namespace torvak
