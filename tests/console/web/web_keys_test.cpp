/*
 * These tests feed browser key events to mapWebKeyDown and check the key and the command that come
 * out. An event has a code for the key's place on the keyboard and a key for what the layout makes
 * of it; the modifiers help decide which one counts. There are three outcomes for the key: a real
 * key, the refused key, or none at all. Each call stands alone, so the cases can be in any order.
 */
#include "console/web/web_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace torvak {
namespace {

// A refused key is still a key that reaches the reader, with a scancode no PC key has. That
// differs from std::nullopt, where nothing arrives.
const Key kRefused = extendedKey(scancode::kUnknown);

// The code and the key are kept apart because layouts disagree: the place called Digit2 gives "2"
// on QWERTY and "é" on AZERTY.
struct KeyDownCase {
  const char* what;
  const char* code;
  const char* key;
  WebModifiers modifiers;
  std::optional<Key> expected;
  // Most cases have no command, so the default lets them leave it out and still has it checked.
  WebCommand command = WebCommand::None;
};

TEST(WebKeys, KeyEventsByCodeKeyAndModifiers) {
  const WebModifiers none{};
  const WebModifiers shift{.shift = true};
  // Digits 1 to 9 go by place only without Shift: Digit1 with "&" is 1, but Shift+Digit1 with "!"
  // is an exclamation mark. Digit0 goes by its text, so "à" becomes CP437 byte 0x85. Keypad digits
  // go by place even when the key says "End". AltGr is looked at before Control and Alt, since
  // Windows reports it as both; otherwise "@" would be refused like a shortcut. Alt+Enter likewise
  // has to be picked out before other Alt combinations are refused.
  const KeyDownCase cases[] = {
      {"Enter", "Enter", "Enter", none, characterKey(13)},
      {"keypad Enter", "NumpadEnter", "Enter", none, characterKey(13)},
      {"Escape", "Escape", "Escape", none, characterKey(27)},
      {"Backspace", "Backspace", "Backspace", none, characterKey(8)},
      {"Tab", "Tab", "Tab", none, characterKey(9)},
      {"Home", "Home", "Home", none, extendedKey(71)},
      {"Up", "ArrowUp", "ArrowUp", none, extendedKey(72)},
      {"PgUp", "PageUp", "PageUp", none, extendedKey(73)},
      {"Left", "ArrowLeft", "ArrowLeft", none, extendedKey(75)},
      {"Right", "ArrowRight", "ArrowRight", none, extendedKey(77)},
      {"End", "End", "End", none, extendedKey(79)},
      {"Down", "ArrowDown", "ArrowDown", none, extendedKey(80)},
      {"PgDn", "PageDown", "PageDown", none, extendedKey(81)},
      {"Ins", "Insert", "Insert", none, extendedKey(82)},
      {"Del", "Delete", "Delete", none, extendedKey(83)},
      {"F1", "F1", "F1", none, extendedKey(59)},
      {"F10", "F10", "F10", none, extendedKey(68)},
      {"Shift+F10", "F10", "F10", shift, extendedKey(68)},
      {"F11 is the browser's", "F11", "F11", none, std::nullopt},
      {"F12 is the browser's", "F12", "F12", none, std::nullopt},
      {"F13: no PC code", "F13", "F13", none, kRefused},
      {"Print Screen", "PrintScreen", "PrintScreen", none, kRefused},
      // The digit row by position: QWERTY and AZERTY alike.
      {"1 on QWERTY", "Digit1", "1", none, characterKey('1')},
      {"9 on QWERTY", "Digit9", "9", none, characterKey('9')},
      {"& key on AZERTY", "Digit1", "&", none, characterKey('1')},
      {"é key on AZERTY", "Digit2", "\xC3\xA9", none, characterKey('2')},
      {"Shift+1 types what the layout says", "Digit1", "!", shift, characterKey('!')},
      {"Shift+& on AZERTY types 1", "Digit1", "1", shift, characterKey('1')},
      {"0 types what the layout says", "Digit0", "\xC3\xA0", none, characterKey('\x85')},
      // The keypad by position, NumLock or not.
      {"keypad 1", "Numpad1", "1", none, characterKey('1')},
      {"keypad 1 without NumLock", "Numpad1", "End", none, characterKey('1')},
      {"keypad 0", "Numpad0", "Insert", none, characterKey('0')},
      {"keypad plus types its sign", "NumpadAdd", "+", none, characterKey('+')},
      // Characters from the key, through CP437.
      {"a", "KeyA", "a", none, characterKey('a')},
      {"A", "KeyA", "A", shift, characterKey('A')},
      {"q on AZERTY", "KeyA", "q", none, characterKey('q')},
      {"space", "Space", " ", none, characterKey(' ')},
      {"e-acute", "KeyE", "\xC3\xA9", none, characterKey('\x82')},
      {"euro sign: not in CP437", "KeyE", "\xE2\x82\xAC", none, kRefused},
      {"AltGr (Control+Alt on Windows) types",
       "Digit0",
       "@",
       {.control = true, .alt = true, .altGraph = true},
       characterKey('@')},
      {"AltGr+q types @", "KeyQ", "@", {.alt = true, .altGraph = true}, characterKey('@')},
      {"emoji: not in CP437", "KeyX", "\xF0\x9F\x98\x80", none, kRefused},
      // Named keys with nothing to type, and what only starts a character.
      {"Shift alone", "ShiftLeft", "Shift", shift, std::nullopt},
      {"Control alone", "ControlLeft", "Control", {.control = true}, std::nullopt},
      {"AltGraph alone", "AltRight", "AltGraph", {.altGraph = true}, std::nullopt},
      {"dead key", "BracketLeft", "Dead", none, std::nullopt},
      {"a key an input method takes", "KeyA", "Process", none, std::nullopt},
      {"unknown key", "", "Unidentified", none, kRefused},
      // Shortcuts of the browser are no key of the game.
      {"Ctrl+R", "KeyR", "r", {.control = true}, kRefused},
      {"Ctrl+1", "Digit1", "1", {.control = true}, kRefused},
      {"Alt+F4", "F4", "F4", {.alt = true}, kRefused},
      {"Meta+Q", "KeyQ", "q", {.meta = true}, kRefused},
      {"Alt+Enter: full screen",
       "Enter",
       "Enter",
       {.alt = true},
       std::nullopt,
       WebCommand::ToggleFullScreen},
  };
  for (const KeyDownCase& c : cases) {
    // Key and command come back together, and for Alt+Enter the key is empty, so switching to full
    // screen does not also press Enter in the game.
    const WebKeyDown down = mapWebKeyDown(c.code, c.key, c.modifiers);
    // Comparing optionals keeps none and refused apart: a lone Shift must give nothing, while F13
    // must give the refused key.
    EXPECT_EQ(down.key, c.expected) << c.what;
    EXPECT_EQ(down.command, c.command) << c.what;
  }
}

// The page cuts what it passes at 31 bytes: a cut name is still a name, never a character.
TEST(WebKeys, LongAndBrokenKeyNamesAreRefused) {
  // With an empty code only the key can decide. 0xC3 starts a two-byte UTF-8 character, and
  // without its second byte it is no character to look up in CP437.
  EXPECT_EQ(mapWebKeyDown("", "\xC3", {}).key, std::optional<Key>(kRefused));
  // A name longer than one character must not be typed by its first letter, here an A.
  EXPECT_EQ(mapWebKeyDown("", "AudioVolumeU", {}).key, std::optional<Key>(kRefused));
  // The code has one digit too many, but the key is a plain "1", so the digit still arrives.
  EXPECT_EQ(mapWebKeyDown("Digit01", "1", {}).key, std::optional<Key>(characterKey('1')));
  // An unknown code is not rescued by a key that names a function key: "F1" is two characters, so
  // it is neither typed nor taken as F1.
  EXPECT_EQ(mapWebKeyDown("F01", "F1", {}).key, std::optional<Key>(kRefused));
}

}  // namespace
}  // namespace torvak
