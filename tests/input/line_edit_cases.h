/*
 * Table-driven cases for a text field 15 characters wide, with two helpers that spell key
 * sequences. typed turns bytes into keys and operator+ joins the pieces, so a row reads as typing,
 * special keys, then typing again. The step test feeds a row's keys to the edit state and compares
 * text and cursorIndex; the screen test also compares shown with the cells from kRow and kColumn
 * on. Both tests pass the width 15 themselves, so the padding in shown, kFull and the cursor
 * positions all depend on that number.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/test_keys.h"

// Keys given to the line editor and what they leave, shared by the tests of the pure key step and
// of the editor on screen.
namespace torvak::testing {

inline constexpr int kRow = 13;
// The field covers columns 46 to 60. A cursor index of 16, after a full text, stands in column 46
// + 16 - 1 = 61, just right of the field.
inline constexpr int kColumn = 46;

// Rows are filled by position, so the order of these fields is part of the table.
struct EditCase {
  const char* what;
  std::string initialText;
  std::vector<Key> keys;  // no Enter: the editor is stopped while it waits for the next key
  // The text without padding. A typed space does count: right past the end of "abc" gives "abc ",
  // although the cells look the same.
  std::string text;
  int cursorIndex;    // 1-based; the cursor stands in column kColumn + cursorIndex - 1
  std::string shown;  // the field's cells (longer when the text runs past the field)
};

// Makes one key per byte, so "\x82\xFF" gives two keys.
inline std::vector<Key> typed(std::string_view characters) {
  std::vector<Key> keys;
  for (char c : characters) keys.push_back(characterKey(c));
  return keys;
}

// The left side is a copy that grows and is returned, so neither operand changes and sums can be
// chained: typed("abc"), Home and typed("X") give 3 + 1 + 1 = 5 keys.
inline std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Exactly fills the field. It must stay above the table, whose rows copy it while they are
// initialised.
inline const std::string kFull = "ABCDEFGHIJKLMNO";

// A full initial text is replaced only if the very first key is a character. In the row "only the
// first key replaces", Left moves the cursor from 16 to 15 and uses up that chance, x overwrites
// the O, Home goes to 1, and y overwrites the A, leaving the cursor at 2. In "longer initial text
// cut by ins" the text drops to 15 characters while P and Q stay on the screen, so text and shown
// differ.
inline const std::vector<EditCase> kEditCases = {
    {"nothing typed", "", {}, "", 1, "               "},
    {"16th character ignored", "", typed("abcdefghijklmnop"), "abcdefghijklmno", 16,
     "abcdefghijklmno"},
    {"home then overwrite", "", typed("abc") + std::vector{kHome} + typed("X"), "Xbc", 2,
     "Xbc            "},
    {"ins at the start", "", typed("abc") + std::vector{kHome, kInsert}, " abc", 1,
     " abc           "},
    {"ins then overwrite", "", typed("abc") + std::vector{kHome, kInsert} + typed("X"), "Xabc", 2,
     "Xabc           "},
    {"ins in the middle", "", typed("abc") + std::vector{kLeft, kInsert}, "ab c", 3,
     "ab c           "},
    {"ins after the end ignored", "", typed("abc") + std::vector{kInsert}, "abc", 4,
     "abc            "},
    {"left, backspace blanks the freed cell", "", typed("abc") + std::vector{kLeft, kBackspace},
     "ac", 2, "ac             "},
    {"backspace at the first position ignored", "", typed("abc") + std::vector{kHome, kBackspace},
     "abc", 1, "abc            "},
    {"left at the first position ignored", "", typed("ab") + std::vector{kHome, kLeft}, "ab", 1,
     "ab             "},
    {"home, del", "", typed("abc") + std::vector{kHome, kDelete}, "bc", 1, "bc             "},
    {"del after the last character", "", typed("abc") + std::vector{kDelete}, "abc", 4,
     "abc            "},
    {"del on an empty text", "", {kDelete}, "", 1, "               "},
    {"right moves inside the text", "", typed("abc") + std::vector{kHome, kRight}, "abc", 2,
     "abc            "},
    {"right past the end types a space", "", typed("abc") + std::vector{kRight}, "abc ", 5,
     "abc            "},
    {"right on a full field ignored", "", typed(kFull) + std::vector{kRight}, kFull, 16, kFull},
    {"end after home", "", typed("abc") + std::vector{kHome, kEnd}, "abc", 4, "abc            "},
    {"full field, home, ins", "", typed(kFull) + std::vector{kHome, kInsert}, " ABCDEFGHIJKLMN", 1,
     " ABCDEFGHIJKLMN"},
    {"full field, del at position 15", "", typed(kFull) + std::vector{kLeft, kDelete},
     "ABCDEFGHIJKLMN", 15, "ABCDEFGHIJKLMN "},
    {"del with the cursor beyond the field ignored", "", typed(kFull) + std::vector{kDelete}, kFull,
     16, kFull},
    {"control keys and other extended keys ignored", "", typed("a") + std::vector{kTab, kUp, kF1},
     "a", 2, "a              "},
    {"characters 127 to 255 are typed", "", typed("\x82\xFF"), "\x82\xFF", 3,
     "\x82\xFF             "},
    {"full initial text: cursor right of the field", kFull, {}, kFull, 16, kFull},
    {"full initial text replaced by the first character", kFull, typed("x"), "x", 2,
     "x              "},
    {"full initial text kept by a first left", kFull, {kLeft}, kFull, 15, kFull},
    {"full initial text: only the first key replaces", kFull,
     std::vector{kLeft} + typed("x") + std::vector{kHome} + typed("y"), "yBCDEFGHIJKLMNx", 2,
     "yBCDEFGHIJKLMNx"},
    {"longer initial text shown whole", kFull + "PQ", {}, kFull + "PQ", 16, kFull + "PQ"},
    {"longer initial text cut by ins", kFull + "PQ", {kInsert}, kFull, 16, kFull + "PQ"},
    {"short initial text", "Ann", typed("e"), "Anne", 5, "Anne           "},
};

}  // namespace torvak::testing
