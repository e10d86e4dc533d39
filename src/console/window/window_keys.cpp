#include "console/window/window_keys.h"

#include <optional>

#include "console/typed_key.h"

namespace torvak {
namespace {

const Key kRefusedKey = extendedKey(scancode::kUnknown);

// Held with these, a key is a shortcut of some other program, never a key of the game. Right Alt
// is AltGr on many layouts, which types characters, so it does not count.
constexpr std::uint16_t kShortcutModifiers = KMOD_CTRL | KMOD_LALT | KMOD_GUI;

std::optional<Key> keyByPosition(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return characterKey(static_cast<char>('1' + (scancode - SDL_SCANCODE_1)));
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return characterKey(static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1)));
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
    return extendedKey(static_cast<std::uint8_t>(scancode::kF1 + (scancode - SDL_SCANCODE_F1)));
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return characterKey(keycode::kEnter);
    case SDL_SCANCODE_ESCAPE:
      return characterKey(keycode::kEscape);
    case SDL_SCANCODE_BACKSPACE:
      return characterKey(keycode::kBackspace);
    case SDL_SCANCODE_TAB:
      return characterKey(keycode::kTab);
    case SDL_SCANCODE_KP_0:
      return characterKey('0');
    case SDL_SCANCODE_HOME:
      return extendedKey(scancode::kHome);
    case SDL_SCANCODE_UP:
      return extendedKey(scancode::kUp);
    case SDL_SCANCODE_PAGEUP:
      return extendedKey(scancode::kPageUp);
    case SDL_SCANCODE_LEFT:
      return extendedKey(scancode::kLeft);
    case SDL_SCANCODE_RIGHT:
      return extendedKey(scancode::kRight);
    case SDL_SCANCODE_END:
      return extendedKey(scancode::kEnd);
    case SDL_SCANCODE_DOWN:
      return extendedKey(scancode::kDown);
    case SDL_SCANCODE_PAGEDOWN:
      return extendedKey(scancode::kPageDown);
    case SDL_SCANCODE_INSERT:
      return extendedKey(scancode::kInsert);
    case SDL_SCANCODE_DELETE:
      return extendedKey(scancode::kDelete);
    default:
      return std::nullopt;
  }
}

bool isModifierKey(SDL_Keycode keycode) {
  switch (keycode) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

// Key codes below this are characters the layout types; SDL sends them as text.
bool typesText(SDL_Keycode keycode) {
  return (keycode & SDLK_SCANCODE_MASK) == 0;
}

WindowKeyDown taken(Key key) {
  return {.keys = {std::move(key)}, .swallowsText = true};
}

// One code point from the front of valid UTF-8 (SDL sends nothing else); advances `text`.
char32_t nextCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length && i < text.size(); ++i)
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  text.remove_prefix(std::min(length, text.size()));
  return codePoint;
}

}  // namespace

WindowKeyDown mapKeyDown(const WindowKeyPress& press) {
  const bool alt = (press.modifiers & KMOD_ALT) != 0;
  if ((alt && (press.scancode == SDL_SCANCODE_RETURN || press.scancode == SDL_SCANCODE_KP_ENTER)) ||
      press.scancode == SDL_SCANCODE_F11) {
    return {.command = WindowCommand::ToggleFullScreen, .swallowsText = true};
  }
  if (isModifierKey(press.keycode)) return {};
  if ((press.modifiers & kShortcutModifiers) != 0) return taken(kRefusedKey);
  const bool shift = (press.modifiers & KMOD_SHIFT) != 0;
  const bool digitRow = press.scancode >= SDL_SCANCODE_1 && press.scancode <= SDL_SCANCODE_9;
  // Shift on the digit row types what the layout puts there: "!" on QWERTY, the digit on AZERTY.
  if (!(shift && digitRow)) {
    if (auto key = keyByPosition(press.scancode)) return taken(std::move(*key));
  }
  // Characters come as text; so does what a dead key (keycode unknown) starts, and the keypad's
  // signs, whose keycodes say nothing of the character.
  const bool keypadSign =
      press.scancode >= SDL_SCANCODE_KP_DIVIDE && press.scancode <= SDL_SCANCODE_KP_PERIOD;
  if (typesText(press.keycode) || keypadSign) return {};
  return taken(kRefusedKey);
}

std::vector<Key> mapTextInput(std::string_view utf8) {
  std::vector<Key> keys;
  while (!utf8.empty()) {
    keys.push_back(typedKey(nextCodePoint(utf8)));
  }
  return keys;
}

WindowKeyDown WindowKeyReader::keyDown(const WindowKeyPress& press) {
  WindowKeyDown result = mapKeyDown(press);
  swallowText_ = result.swallowsText;
  return result;
}

std::vector<Key> WindowKeyReader::textInput(std::string_view utf8) {
  if (swallowText_) {
    swallowText_ = false;
    return {};
  }
  return mapTextInput(utf8);
}

}  // namespace torvak
