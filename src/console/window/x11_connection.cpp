#include "console/window/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace torvak {
namespace {

Display* asDisplay(void* display) {
  return static_cast<Display*>(display);
}

}  // namespace

std::unique_ptr<X11Connection> X11Connection::of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  return std::unique_ptr<X11Connection>(new X11Connection(info.info.x11.display));
}

int X11Connection::descriptor() const {
  return ConnectionNumber(asDisplay(display_));
}

bool X11Connection::eventsQueued() {
  return XPending(asDisplay(display_)) > 0;
}

}  // namespace torvak
