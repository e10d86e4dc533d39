#include "console/window/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace torvak {
namespace {

// Called for any connection. Returning, where Xlib's own handler would exit, leaves the end to
// the connection's exit handler: ours notes the loss, the default one still exits.
int reportIoError(Display* display) {
  std::fprintf(stderr, "torvak: the connection to the display %s was lost\n",
               DisplayString(display));
  return 0;
}

void noteLoss(Display*, void* lost) {
  *static_cast<bool*>(lost) = true;
}

}  // namespace

std::unique_ptr<X11Connection> X11Connection::of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return nullptr;
  return std::unique_ptr<X11Connection>(
      new X11Connection(info.info.x11.display, info.info.x11.window));
}

X11Connection::X11Connection(Display* display, unsigned long window)
    : display_(display), window_(window) {
  previousHandler_ = XSetIOErrorHandler(reportIoError);
  XSetIOErrorExitHandler(display_, noteLoss, &lost_);
  // A write to a server that went away fails instead of ending the process.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previousPipeAction_);
}

X11Connection::~X11Connection() {
  sigaction(SIGPIPE, &previousPipeAction_, nullptr);
  if (lost_) return;
  XSetIOErrorExitHandler(display_, nullptr, nullptr);
  XSetIOErrorHandler(previousHandler_);
}

int X11Connection::descriptor() const {
  return ConnectionNumber(display_);
}

std::optional<X11WindowGeometry> X11Connection::windowGeometry() {
  XWindowAttributes attributes{};
  if (lost_ || XGetWindowAttributes(display_, window_, &attributes) == 0 || lost_)
    return std::nullopt;
  return X11WindowGeometry{attributes.width, attributes.height, attributes.depth};
}

bool X11Connection::eventsQueued() {
  return !lost_ && XPending(display_) > 0;
}

}  // namespace torvak
