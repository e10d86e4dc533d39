#pragma once

#include <csignal>
#include <memory>
#include <optional>

struct SDL_Window;
struct _XDisplay;  // Xlib's Display

namespace torvak {

// The window as the X server has it.
struct X11WindowGeometry {
  int width = 0;
  int height = 0;
  int depth = 0;  // bits a pixel
};

// The window's connection to an X server, when SDL drew it there: the descriptor to wait on for
// the server's events, the window's real size, and the server going away. Xlib ends the process
// with exit(1) then; here the loss is only noted (Xlib refuses every further request on the
// connection), so that the program can end by the same path as when the window is closed.
class X11Connection {
 public:
  // None when the window is not on X.
  static std::unique_ptr<X11Connection> of(SDL_Window* window);
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  int descriptor() const;
  // Asked of the server (a round trip). SDL's own idea of the size is wrong after full screen
  // without a window manager, which never resizes the window. None when the server is gone.
  std::optional<X11WindowGeometry> windowGeometry();
  // Sends what is queued and reads what has come; true when events wait in Xlib's queue, where
  // the descriptor no longer shows them.
  bool eventsQueued();
  // The server went away. Nothing may close the connection then: closing SDL's other connection
  // to it would still end the process.
  bool lost() const { return lost_; }

 private:
  X11Connection(_XDisplay* display, unsigned long window);

  _XDisplay* display_;
  unsigned long window_;  // Xlib's Window
  bool lost_ = false;
  int (*previousHandler_)(_XDisplay*) = nullptr;
  struct sigaction previousPipeAction_ {};
};

}  // namespace torvak
