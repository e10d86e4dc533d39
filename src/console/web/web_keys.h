#pragma once

#include <optional>
#include <string_view>

#include "console/keys.h"

// The page's keyboard events as the PC keyboard's key codes, as the window reads them: characters
// from the event's key (so the user's layout and dead keys decide them), keys without a character
// from its code, that is from where the key sits. The digit row and the keypad give their digits
// by position, so that an AZERTY keyboard chooses menu entries and holds dice without Shift.
namespace torvak {

struct WebModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool meta = false;
  // AltGr, which types characters: a browser on Windows reports it as Control with Alt.
  bool altGraph = false;
};

// What a key press means besides a key for the game.
enum class WebCommand { None, ToggleFullScreen };

struct WebKeyDown {
  std::optional<Key> key;
  WebCommand command = WebCommand::None;
};

// `code` and `key` are the KeyboardEvent's properties of those names, `key` in UTF-8.
WebKeyDown mapWebKeyDown(std::string_view code, std::string_view key, WebModifiers modifiers);

}  // namespace torvak
