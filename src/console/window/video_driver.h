#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvak {

// Whether SDL's video driver `driver` shows a window to a person: a windowing system's (x11,
// wayland and their kind). Not the ones that draw nowhere a person looks (offscreen, dummy,
// evdev), where the game would wait unseen for keys that never come, nor the ones that take over
// the console's display (KMSDRM), where the terminal serves the player better.
bool showsAWindow(std::string_view driver);

// Whether SDL gives a window on `driver` a surface only through a texture of its renderer
// (Wayland); the others have one of their own.
bool drawsOnlyThroughATexture(const char* driver);

// Starts SDL's video: on the driver the user named (SDL_VIDEODRIVER, whatever it is), or else on
// the first of SDL's own that shows a window. Returns why it could not, or nothing when it did.
std::optional<std::string> startWindowVideo();

}  // namespace torvak
