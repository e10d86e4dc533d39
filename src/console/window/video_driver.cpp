/*
 * Picks the SDL video driver for the window and starts SDL's video on it. A driver named in the
 * hint gets the only try; otherwise SDL's drivers are tried in SDL's order, skipping those not in
 * the list of windowing systems.
 */
#include "console/window/video_driver.h"

#include <SDL.h>
#include <strings.h>

#include <array>

namespace torvak {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  // The sizes are compared first, as strncasecmp alone would take a longer name with the same
  // beginning for equal.
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

bool showsAWindow(std::string_view driver) {
  constexpr std::array<std::string_view, 8> kWindowingSystems = {
      "x11", "wayland", "cocoa", "windows", "winrt", "haiku", "uikit", "android"};
  for (const std::string_view system : kWindowingSystems) {
    if (sameName(driver, system)) return true;
  }
  return false;
}

bool drawsOnlyThroughATexture(const char* driver) {
  return driver != nullptr && sameName(driver, "wayland");
}

std::optional<std::string> startWindowVideo() {
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (named != nullptr && *named != '\0') {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return std::nullopt;
    return std::string(SDL_GetError());
  }
  std::string tried;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (driver == nullptr || !showsAWindow(driver)) continue;
    // Above the environment's priority, where SDL_VIDEODRIVER may be set but empty.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Reset after success and failure alike, so the forced name lasts for one start only.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started) return std::nullopt;
    // After x11 and wayland have failed this holds "x11, wayland".
    tried += (tried.empty() ? "" : ", ") + std::string(driver);
  }
  if (tried.empty()) return "this SDL has no video driver that shows a window";
  return "no display could be reached (tried " + tried + ")";
}

}  // namespace torvak
