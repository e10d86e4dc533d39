/*
 * Runs the complete editor on the console of a DirectFrame. A test places the cursor where the
 * field begins, queues the keys, calls editLine, and then looks at the caller's string and at the
 * screen. The shared rows hold no Enter, so they show the state in mid-edit; the other tests cover
 * the two ways out, by Enter and by Escape, and keys that arrive too early.
 */
#include "input/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "frame/abandon.h"
#include "frame/direct_frame.h"
#include "input/line_edit_cases.h"

namespace torvak::testing {
namespace {

TEST(LineEditor, KeySequencesGiveTextAndCursor) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.what);
    DirectFrame d;
    d.program.console.setColours(0, 7);
    d.program.console.moveCursor(kRow, kColumn);
    for (const Key& key : c.keys) d.keys({key});
    // Old contents must not survive: the row with nothing typed expects an empty string.
    std::string text = "junk";
    // The run stops without Enter, yet text must already hold the result, so the editor has to
    // keep the caller's string up to date while it waits for keys.
    d.run([&](Program& program) { editLine(program, text, 15, c.initialText); });
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(d.screen().cursorRow, kRow);
    EXPECT_EQ(d.screen().cursorColumn, kColumn + c.cursorIndex - 1);
    EXPECT_TRUE(d.screen().cursorVisible);
    // The length is counted in cells, one per code page 437 byte, before the conversion to UTF-8,
    // where a character may take several bytes.
    EXPECT_EQ(d.text(kRow, kColumn, static_cast<int>(c.shown.size())), cp437ToUtf8(c.shown));
    // Background 7 in the high four bits and foreground 0 in the low ones, as set by setColours(0,
    // 7).
    EXPECT_EQ(d.screen().at(kRow, kColumn).attr, 0x70);
  }
}

TEST(LineEditor, EnterPadsTheTextAndHidesTheCursorOnTheFirstCell) {
  struct Case {
    std::string initialText;
    std::vector<Key> keys;
    std::string result;
  };
  // Enter pads up to 15 but does not cut: the 17 characters of the last case come back whole.
  // Leading blanks stay as well.
  const std::vector<Case> cases = {
      {"", {}, std::string(15, ' ')},
      {"", typed("  abc  "), "  abc          "},
      {kFull + "PQ", {}, kFull + "PQ"},
  };
  for (const Case& c : cases) {
    DirectFrame d;
    d.program.console.moveCursor(kRow, kColumn);
    for (const Key& key : c.keys) d.keys({key});
    d.keys({kEnter});
    std::string text;
    d.run([&](Program& program) { editLine(program, text, 15, c.initialText); });
    EXPECT_EQ(text, c.result);
    EXPECT_FALSE(d.screen().cursorVisible);
    EXPECT_EQ(d.screen().cursorColumn, kColumn);
  }
}

TEST(LineEditor, KeysTypedBeforeTheEditorStartsAreLost) {
  DirectFrame d;
  d.program.console.moveCursor(kRow, kColumn);
  d.type("xy");
  d.program.console.delaySeconds(0.1);  // the keys arrive before the editor is called
  d.keys({characterKey('a'), kEnter});
  std::string text;
  d.run([&](Program& program) { editLine(program, text, 15, ""); });
  EXPECT_EQ(text, "a              ");
}

TEST(LineEditor, EscapeAbandonsWithoutReturning) {
  DirectFrame d;
  d.program.console.moveCursor(kRow, kColumn);
  // If Escape were ignored, the Enter behind it would end the edit normally and the missing
  // exception would fail the test.
  d.type("ab").keys({kEsc, kEnter});
  std::string text;
  EXPECT_THROW(editLine(d.program, text, 15, ""), ReturnToMainMenu);
}

TEST(TrimTrailingSpaces, RemovesOnlyTrailingBlanks) {
  // In the last case the NUL is the final character and is not a blank, so all four characters
  // stay. The explicit lengths are needed because a plain literal would end at the NUL.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ann   ", "Ann"},
      {std::string(15, ' '), ""},
      {" Ann", " Ann"},
      {"", ""},
      {std::string("Ann\0 ", 5).substr(0, 4), std::string("Ann\0", 4)},
  };
  for (const auto& [in, out] : cases) {
    std::string text = in;
    trimTrailingSpaces(text);
    EXPECT_EQ(text, out);
  }
}

}  // namespace
}  // namespace torvak::testing
