#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "console/keys.h"

// SDL's key events as the PC keyboard's key codes. Characters come from SDL's text input, so the
// user's layout and compose keys decide them; keys without a character come from the scancode,
// that is from where the key sits. The digit row and the keypad give their digits by position,
// so that an AZERTY keyboard chooses menu entries and holds dice without Shift.
namespace torvak {

struct WindowKeyPress {
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode keycode = SDLK_UNKNOWN;
  std::uint16_t modifiers = KMOD_NONE;
};

// What a key press means besides keys for the game.
enum class WindowCommand { None, ToggleFullScreen };

struct WindowKeyDown {
  std::vector<Key> keys;
  WindowCommand command = WindowCommand::None;
  // The press was taken whole here: the text SDL sends for it is not another key.
  bool swallowsText = false;
};

WindowKeyDown mapKeyDown(const WindowKeyPress& press);
// The keys of a text input event: one CP437 character per code point, or the refused key for a
// character CP437 lacks.
std::vector<Key> mapTextInput(std::string_view utf8);

// Puts the two together: a key press and the text SDL sends after it become each key once.
class WindowKeyReader {
 public:
  WindowKeyDown keyDown(const WindowKeyPress& press);
  std::vector<Key> textInput(std::string_view utf8);

 private:
  bool swallowText_ = false;
};

}  // namespace torvak
