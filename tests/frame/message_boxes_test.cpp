/*
 * Checks saving and restoring the screen, the question that abandons a game, and the disk error
 * box, each run directly on a DirectFrame. The tests paint a busy screen, copy it, let a box open
 * and close, and compare the result with the copy. To look at an open box they script no key, so
 * that HeadlessStop ends the routine at its wait with the box still drawn.
 */
#include "frame/message_boxes.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "console/test_keys.h"
#include "frame/abandon.h"
#include "frame/direct_frame.h"

namespace torvak::testing {
namespace {

// A busy screen with every cell different, the cursor somewhere odd and unusual colours.
void paintBusyScreen(Console& console) {
  // Colours and character both follow from the position: row 1, column 1 gets foreground 2,
  // background 1 and character 81. A cell restored to the wrong place therefore shows up in the
  // comparison.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      console.setColours((row + column) % 32, column % 8);
      console.moveCursor(row, column);
      console.print(std::string(1, static_cast<char>((row * 80 + column) % 256)));
    }
  }
  console.setColours(14, 1);
  console.moveCursor(7, 33);
  console.showCursor(true);
}

TEST(SaveScreen, RestoreGivesBackCellsCursorAndColoursExceptTheCornerCell) {
  DirectFrame m;
  paintBusyScreen(m.console);
  // Copied before the save, because saveScreen itself changes a cell.
  TextScreen before = m.console.screen();
  const SavedScreenState saved = saveScreen(m.program);
  EXPECT_EQ(saved.cursorRow, 7);
  EXPECT_EQ(saved.cursorColumn, 33);
  EXPECT_EQ(saved.foreground, 14);
  EXPECT_EQ(saved.background, 1);

  // Wipes the screen in other colours, so that a restore that did nothing would fail.
  m.console.setColours(0, 7);
  m.console.clearScreen();
  restoreScreen(m.program, saved);
  // The save wrote a light-grey blank at row 25, column 79, and that is what comes back.
  before.at(25, 79) = Cell{' ', 0x07};
  EXPECT_TRUE(m.console.screen().sameImage(before)) << toString(m.console.screen());
  EXPECT_EQ(m.console.screen().foreground, 14);
  EXPECT_EQ(m.console.screen().background, 1);
}

TEST(AbortQuestion, AnswersAndRefusedKeys) {
  struct Case {
    Key answer;
    bool abandons;
  };
  const Case cases[] = {{"j", true}, {"J", true}, {"n", false}, {"N", false}};
  for (const auto& c : cases) {
    DirectFrame m;
    paintBusyScreen(m.console);
    TextScreen before = m.console.screen();
    before.at(25, 79) = Cell{' ', 0x07};
    before.cursorVisible = false;  // the box hides the cursor
    // The question empties the key queue first, so the answers come after it is shown.
    Cycles at = kCyclesPerTick;
    // Six keys that are no answer come first, one tick apart, and the real answer comes last.
    for (const Key& key : {kEsc, kEnter, Key("1"), Key("x"), kF1, kPageUp, c.answer}) {
      m.frontEnd.scheduleKey(key, at);
      at += kCyclesPerTick;
    }
    bool abandoned = false;
    // Yes leaves askAbortGame by the ReturnToMainMenu exception, while no makes it return
    // normally.
    try {
      askAbortGame(m.program);
    } catch (const ReturnToMainMenu&) {
      abandoned = true;
    }
    EXPECT_EQ(abandoned, c.abandons) << c.answer;
    // One beep for each of the six refused keys and none for the answer.
    EXPECT_EQ(beepsIn(m.tones()), 6) << c.answer;
    if (c.abandons) {
      EXPECT_EQ(m.console.screen().at(1, 1).ch, 176) << "title screen drawn";
    } else {
      EXPECT_TRUE(m.console.screen().sameImage(before)) << c.answer;
    }
  }
}

TEST(AbortQuestion, BoxTextAndColours) {
  // Stop at the question to look at it: no answer scripted.
  DirectFrame waiting;
  try {
    askAbortGame(waiting.program);
  } catch (const HeadlessStop&) {
  }
  const TextScreen& screen = waiting.console.screen();
  EXPECT_EQ(rowText(screen, 11, 27, 26), "╔════════════════════════╗");
  EXPECT_EQ(rowText(screen, 13, 27, 26), "║  Spel afbreken? (J/N)  ║");
  EXPECT_EQ(rowText(screen, 15, 27, 26), "╚════════════════════════╝");
  // Column 30 is the S of "Spel": the frame stands in column 27, followed by two blanks.
  EXPECT_EQ(screen.at(13, 30).attr, makeAttribute(15, 5));
  EXPECT_FALSE(screen.cursorVisible);
}

TEST(DiskErrorBox, TextForEachErrorNumber) {
  struct Case {
    int fileError;
    const char* line;
  };
  // 53 and 70 have texts of their own, while 57 and 71 share the general one.
  const Case cases[] = {{53, "║   Bestand niet gevonden   ║"},
                        {70, "║   Disk schrijfbeveiligd   ║"},
                        {57, "║         Disk fout         ║"},
                        {71, "║         Disk fout         ║"}};
  for (const auto& c : cases) {
    DirectFrame m;
    m.program.frame.fileError = c.fileError;
    try {
      showDiskError(m.program);
    } catch (const HeadlessStop&) {
    }
    const TextScreen& screen = m.console.screen();
    EXPECT_EQ(rowText(screen, 12, 26, 29), "╔═══════════════════════════╗");
    EXPECT_EQ(rowText(screen, 14, 26, 29), c.line);
    EXPECT_EQ(rowText(screen, 16, 26, 29), "║    (Druk op een toets)    ║");
    EXPECT_EQ(rowText(screen, 18, 26, 29), "╚═══════════════════════════╝");
  }
}

TEST(DiskErrorBox, AnyKeyClosesItButNotKeysTypedBefore) {
  DirectFrame m;
  paintBusyScreen(m.console);
  TextScreen before = m.console.screen();
  before.at(25, 79) = Cell{' ', 0x07};
  before.cursorVisible = false;  // the box hides the cursor
  // Typed before the box opens: discarded.
  m.frontEnd.scheduleKeyNow("a");
  m.frontEnd.scheduleKeyNow("b");
  m.frontEnd.scheduleKey(extendedKey(scancode::kDelete), 5 * kCyclesPerTick);
  m.program.frame.fileError = 53;
  showDiskError(m.program);
  // The clock shows which key closed the box: had "a" or "b" done it, the time would be earlier
  // than five ticks.
  EXPECT_EQ(m.clock.now(), 5 * kCyclesPerTick);
  EXPECT_TRUE(m.console.screen().sameImage(before));
  // Keys dropped from the queue are not treated as refused, so they do not beep.
  EXPECT_EQ(beepsIn(m.tones()), 0);
}

}  // namespace
}  // namespace torvak::testing
