/*
 * SDL reports a keystroke as a key press and, when it types something, as text as well; these
 * tests check that the two together give each key once. mapKeyDown takes keys by place and by
 * modifiers, mapTextInput turns UTF-8 text into CP437 keys, and WindowKeyReader joins them by
 * dropping text whose press already gave a key. The first two are tested with independent cases.
 * The reader keeps state between calls, so its events must come in the order a keyboard would send
 * them.
 */
#include "console/window/window_keys.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace torvak {
namespace {

// The refused key takes a place in the list like any other key, so a refusal can be told from an
// empty list, where the press itself gives nothing.
const Key kRefused = extendedKey(scancode::kUnknown);

// An empty list is often not the end of a keystroke: for a letter it means that the character is
// left to the text event.
struct KeyDownCase {
  const char* what;
  // Cases that leave out the modifiers have none pressed, as the missing member is set to zero.
  WindowKeyPress press;
  std::vector<Key> keys;
  WindowCommand command = WindowCommand::None;
};

TEST(WindowKeys, KeyPressesByScancodeAndModifiers) {
  // A press gives a key only when no text should supply it. Unshifted 1 to 9 go by place, so
  // AZERTY's é key, keycode 0xE9, is 2; with Shift the list is empty and the text brings "!" or
  // "1" as the layout has it. Right Alt is AltGr and leaves its character to the text, while left
  // Alt, Control and Super are refused. Alt+Enter and F11 give a command without a key, so
  // Alt+Enter has to be recognised before Alt is refused.
  const KeyDownCase cases[] = {
      {"Enter", {SDL_SCANCODE_RETURN, SDLK_RETURN}, {characterKey(13)}},
      {"keypad Enter", {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER}, {characterKey(13)}},
      {"Escape", {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE}, {characterKey(27)}},
      {"Backspace", {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE}, {characterKey(8)}},
      {"Tab", {SDL_SCANCODE_TAB, SDLK_TAB}, {characterKey(9)}},
      {"Home", {SDL_SCANCODE_HOME, SDLK_HOME}, {extendedKey(71)}},
      {"Up", {SDL_SCANCODE_UP, SDLK_UP}, {extendedKey(72)}},
      {"PgUp", {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP}, {extendedKey(73)}},
      {"Left", {SDL_SCANCODE_LEFT, SDLK_LEFT}, {extendedKey(75)}},
      {"Right", {SDL_SCANCODE_RIGHT, SDLK_RIGHT}, {extendedKey(77)}},
      {"End", {SDL_SCANCODE_END, SDLK_END}, {extendedKey(79)}},
      {"Down", {SDL_SCANCODE_DOWN, SDLK_DOWN}, {extendedKey(80)}},
      {"PgDn", {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN}, {extendedKey(81)}},
      {"Ins", {SDL_SCANCODE_INSERT, SDLK_INSERT}, {extendedKey(82)}},
      {"Del", {SDL_SCANCODE_DELETE, SDLK_DELETE}, {extendedKey(83)}},
      {"F1", {SDL_SCANCODE_F1, SDLK_F1}, {extendedKey(59)}},
      {"F10", {SDL_SCANCODE_F10, SDLK_F10}, {extendedKey(68)}},
      {"Shift+F10", {SDL_SCANCODE_F10, SDLK_F10, KMOD_LSHIFT}, {extendedKey(68)}},
      {"F12: no PC code", {SDL_SCANCODE_F12, SDLK_F12}, {kRefused}},
      {"Print Screen", {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN}, {kRefused}},
      // The digit row by position: QWERTY and AZERTY alike.
      {"1 on QWERTY", {SDL_SCANCODE_1, SDLK_1}, {characterKey('1')}},
      {"9 on QWERTY", {SDL_SCANCODE_9, SDLK_9}, {characterKey('9')}},
      {"& key on AZERTY", {SDL_SCANCODE_1, SDLK_AMPERSAND}, {characterKey('1')}},
      {"é key on AZERTY", {SDL_SCANCODE_2, 0xE9}, {characterKey('2')}},
      {"ç key on AZERTY", {SDL_SCANCODE_9, 0xE7}, {characterKey('9')}},
      {"Shift+1 types what the layout says", {SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT}, {}},
      {"0 types what the layout says", {SDL_SCANCODE_0, SDLK_0}, {}},
      // The keypad by position, NumLock or not.
      {"keypad 1", {SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM}, {characterKey('1')}},
      {"keypad 5 without NumLock", {SDL_SCANCODE_KP_5, SDLK_KP_5}, {characterKey('5')}},
      {"keypad 9", {SDL_SCANCODE_KP_9, SDLK_KP_9}, {characterKey('9')}},
      {"keypad 0", {SDL_SCANCODE_KP_0, SDLK_KP_0}, {characterKey('0')}},
      {"keypad point comes as text", {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM}, {}},
      // Letters come as text.
      {"a", {SDL_SCANCODE_A, SDLK_a}, {}},
      {"q on AZERTY", {SDL_SCANCODE_A, SDLK_q}, {}},
      {"dead key", {SDL_SCANCODE_LEFTBRACKET, SDLK_UNKNOWN}, {}},
      // Modifiers alone are nothing; with a key they are refused.
      {"Shift", {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT}, {}},
      {"Caps Lock", {SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK}, {}},
      {"Ctrl+C", {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL}, {kRefused}},
      {"Ctrl+1", {SDL_SCANCODE_1, SDLK_1, KMOD_RCTRL}, {kRefused}},
      {"Alt+x", {SDL_SCANCODE_X, SDLK_x, KMOD_LALT}, {kRefused}},
      {"Super+Up", {SDL_SCANCODE_UP, SDLK_UP, KMOD_LGUI}, {kRefused}},
      {"Ctrl+Alt+Del", {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_LCTRL | KMOD_LALT}, {kRefused}},
      {"AltGr+e types a character", {SDL_SCANCODE_E, SDLK_e, KMOD_RALT}, {}},
      // The window's own keys.
      {"Alt+Enter",
       {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT},
       {},
       WindowCommand::ToggleFullScreen},
      {"F11", {SDL_SCANCODE_F11, SDLK_F11}, {}, WindowCommand::ToggleFullScreen},
  };
  for (const KeyDownCase& c : cases) {
    // mapKeyDown works on one press alone; whether the text that follows must be dropped is left
    // to the reader.
    const WindowKeyDown result = mapKeyDown(c.press);
    EXPECT_EQ(result.keys, c.keys) << c.what;
    // The command is checked for every case, so an ordinary key that switched the window to full
    // screen would fail as well.
    EXPECT_EQ(result.command, c.command) << c.what;
  }
}

TEST(WindowKeys, TextTakesTheSameCharactersAsTheTerminal) {
  struct Case {
    const char* text;
    std::vector<Key> keys;
  };
  // Keys count characters and not bytes: "Zoë" is four bytes and gives three keys, the last one
  // CP437 byte 137. A character outside the code page gives one refused key however many bytes it
  // has, so the three bytes of "€" are not refused three times. DEL is refused too, although it is
  // a single byte, and empty text gives no key at all.
  const Case cases[] = {
      {"a", {characterKey('a')}},
      {"é", {characterKey(static_cast<char>(130))}},
      {"ë", {characterKey(static_cast<char>(137))}},
      {"ß", {characterKey(static_cast<char>(225))}},
      {"Zoë", {characterKey('Z'), characterKey('o'), characterKey(static_cast<char>(137))}},
      {"€", {kRefused}},
      {"😀", {kRefused}},
      {"\x7F", {kRefused}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(mapTextInput(c.text), c.keys) << c.text;
}

TEST(WindowKeys, AKeyTakenByPositionIsNotTypedAgainByItsText) {
  // One reader serves the whole test on purpose: each step also shows that the step before left
  // nothing behind that would swallow or repeat a key.
  WindowKeyReader reader;
  // AZERTY's 2 key: the digit, not its é.
  EXPECT_EQ(reader.keyDown({SDL_SCANCODE_2, 0xE9}).keys, std::vector<Key>{characterKey('2')});
  // The press already gave the 2, so letting this text through would type a second character for
  // one keystroke.
  EXPECT_TRUE(reader.textInput("é").empty());
  // A letter: nothing from the key press, the character from its text.
  EXPECT_TRUE(reader.keyDown({SDL_SCANCODE_E, SDLK_e}).keys.empty());
  // The text dropped before must not cost this one: a press that gave no key lets its text pass.
  EXPECT_EQ(reader.textInput("e"), std::vector<Key>{characterKey('e')});
  // Alt+letter is refused once, and its text is dropped.
  EXPECT_EQ(reader.keyDown({SDL_SCANCODE_X, SDLK_x, KMOD_LALT}).keys, std::vector<Key>{kRefused});
  // A refusal counts as a key given, so the x is held back just like the é. Only this one text is
  // dropped; the "ab" that follows has no press before it and gives both its keys.
  EXPECT_TRUE(reader.textInput("x").empty());
  // Text from an input method without any key press of its own still arrives.
  EXPECT_EQ(reader.textInput("ab").size(), 2u);
}

}  // namespace
}  // namespace torvak
