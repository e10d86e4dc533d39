#include "console/web/web_keys.h"

#include <array>
#include <utility>

#include "console/typed_key.h"

namespace torvak {
namespace {

const Key kRefusedKey = extendedKey(scancode::kUnknown);

struct PlacedKey {
  std::string_view code;
  char character;  // 0: an extended key
  std::uint8_t scanCode;
};

constexpr std::array kPlacedKeys{
    PlacedKey{"Enter", keycode::kEnter, 0},       PlacedKey{"NumpadEnter", keycode::kEnter, 0},
    PlacedKey{"Escape", keycode::kEscape, 0},     PlacedKey{"Backspace", keycode::kBackspace, 0},
    PlacedKey{"Tab", keycode::kTab, 0},           PlacedKey{"Numpad0", '0', 0},
    PlacedKey{"Home", 0, scancode::kHome},        PlacedKey{"ArrowUp", 0, scancode::kUp},
    PlacedKey{"PageUp", 0, scancode::kPageUp},    PlacedKey{"ArrowLeft", 0, scancode::kLeft},
    PlacedKey{"ArrowRight", 0, scancode::kRight}, PlacedKey{"End", 0, scancode::kEnd},
    PlacedKey{"ArrowDown", 0, scancode::kDown},   PlacedKey{"PageDown", 0, scancode::kPageDown},
    PlacedKey{"Insert", 0, scancode::kInsert},    PlacedKey{"Delete", 0, scancode::kDelete},
};

// "Digit1" .. "Digit9", "Numpad1" .. "Numpad9", "F1" .. "F10": the number at the end, or 0.
int numberAfter(std::string_view code, std::string_view prefix, int highest) {
  if (!code.starts_with(prefix)) return 0;
  code.remove_prefix(prefix.size());
  int number = 0;
  for (const char c : code) {
    if (c < '0' || c > '9' || number > highest) return 0;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= highest && code[0] != '0' ? number : 0;
}

std::optional<Key> keyByPosition(std::string_view code) {
  if (const int digit = numberAfter(code, "Digit", 9)) return characterKey(char('0' + digit));
  if (const int digit = numberAfter(code, "Numpad", 9)) return characterKey(char('0' + digit));
  if (const int function = numberAfter(code, "F", 10))
    return extendedKey(static_cast<std::uint8_t>(scancode::kF1 + function - 1));
  for (const PlacedKey& placed : kPlacedKeys) {
    if (placed.code == code)
      return placed.character != 0 ? characterKey(placed.character) : extendedKey(placed.scanCode);
  }
  return std::nullopt;
}

// The one code point of a key that types a character; none for a named key ("Enter", "Dead").
std::optional<char32_t> singleCodePoint(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (utf8.size() != length) return std::nullopt;
  char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i)
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  return codePoint;
}

}  // namespace

WebKeyDown mapWebKeyDown(std::string_view code, std::string_view key, WebModifiers modifiers) {
  const bool leftAlt = modifiers.alt && !modifiers.altGraph;
  if (leftAlt && (code == "Enter" || code == "NumpadEnter"))
    return {.command = WebCommand::ToggleFullScreen};
  // The browser's own: full screen, developer tools.
  if (code == "F11" || code == "F12") return {};
  if (key == "Shift" || key == "Control" || key == "Alt" || key == "AltGraph" || key == "Meta" ||
      key == "CapsLock" || key == "NumLock" || key == "ScrollLock" || key == "Dead" ||
      key == "Process" || key == "Compose")
    return {};
  // Held with these, a key is a shortcut of the browser or the desktop, never a key of the game.
  const bool control = modifiers.control && !modifiers.altGraph;
  if (control || leftAlt || modifiers.meta) return {.key = kRefusedKey};
  const bool digitRow = numberAfter(code, "Digit", 9) != 0;
  // Shift on the digit row types what the layout puts there: "!" on QWERTY, the digit on AZERTY.
  if (!(modifiers.shift && digitRow)) {
    if (auto placed = keyByPosition(code)) return {.key = std::move(*placed)};
  }
  if (const auto codePoint = singleCodePoint(key)) return {.key = typedKey(*codePoint)};
  return {.key = kRefusedKey};
}

}  // namespace torvak
