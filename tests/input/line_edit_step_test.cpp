/*
 * Drives the line edit as a plain state machine, without a console. startLineEdit builds the state
 * for a text and a width of 15, and each stepLineEdit changes that state and tells whether the
 * edit goes on or has ended by Enter or Escape.
 */
#include "input/line_edit_step.h"

#include <gtest/gtest.h>

#include "input/line_edit_cases.h"

namespace torvak::testing {
namespace {

TEST(LineEditStep, KeySequencesGiveTextAndCursor) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.what);
    LineEditState edit = startLineEdit(c.initialText, 15);
    // Each key of a shared row must leave the edit running, so a row with Enter or Escape in it
    // would fail here.
    for (const Key& key : c.keys) EXPECT_EQ(stepLineEdit(edit, key), LineEditOutcome::Continue);
    EXPECT_EQ(edit.text, c.text);
    EXPECT_EQ(edit.cursorIndex, c.cursorIndex);
  }
}

TEST(LineEditStep, EnterAndEscapeEndTheEditWhateverCameBefore) {
  struct Case {
    const char* what;
    std::string initialText;
    std::vector<Key> before;
    Key last;
    LineEditOutcome outcome;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"enter on an empty field", "", {}, kEnter, LineEditOutcome::Enter, ""},
      {"enter keeps the text", "", typed("ab"), kEnter, LineEditOutcome::Enter, "ab"},
      {"escape at once", "", {}, kEsc, LineEditOutcome::Escape, ""},
      {"escape after typing", "", typed("ab"), kEsc, LineEditOutcome::Escape, "ab"},
      {"enter keeps a full initial text", kFull, {}, kEnter, LineEditOutcome::Enter, kFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineEditState edit = startLineEdit(c.initialText, 15);
    for (const Key& key : c.before) stepLineEdit(edit, key);
    EXPECT_EQ(stepLineEdit(edit, c.last), c.outcome);
    EXPECT_EQ(edit.text, c.text);
  }
}

TEST(LineEditStep, OnlyARemovedCharacterAsksForTheCellAfterTheTextToBeBlanked) {
  LineEditState edit = startLineEdit("abc", 15);
  // The cursor starts after "abc". Backspace leaves "ab", Left moves from 3 to 2, and Delete takes
  // the b, so the next Delete stands beyond "a". The flag describes the latest key alone: Left
  // must reset it.
  stepLineEdit(edit, kBackspace);
  EXPECT_TRUE(edit.removedCharacter);
  stepLineEdit(edit, kLeft);
  EXPECT_FALSE(edit.removedCharacter);
  stepLineEdit(edit, kDelete);
  EXPECT_TRUE(edit.removedCharacter);
  stepLineEdit(edit, kDelete);  // beyond the text now: nothing goes
  EXPECT_FALSE(edit.removedCharacter);
}

}  // namespace
}  // namespace torvak::testing
