#pragma once

#include <memory>

struct SDL_Window;

namespace torvak {

// The window's connection to an X server, when SDL drew it there: the descriptor to wait on for
// the server's events.
class X11Connection {
 public:
  // None when the window is not on X.
  static std::unique_ptr<X11Connection> of(SDL_Window* window);

  int descriptor() const;
  // Sends what is queued and reads what has come; true when events wait in Xlib's queue, where
  // the descriptor no longer shows them.
  bool eventsQueued();

 private:
  explicit X11Connection(void* display) : display_(display) {}

  void* display_;
};

}  // namespace torvak
