#pragma once

#include <string>

#include "app/options.h"

// Which front end shows the game: the terminal it was started from, or a window.
namespace torvak {

enum class FrontEndKind { Terminal, Window, None };

struct FrontEndSituation {
  FrontEndWanted wanted = FrontEndWanted::Automatic;
  bool stdinIsTerminal = false;
  bool stdoutIsTerminal = false;
  bool displayAvailable = false;  // WAYLAND_DISPLAY or DISPLAY set
  bool windowBuilt = false;       // this program has the window (it needs SDL2)
};

struct FrontEndChoice {
  FrontEndKind kind = FrontEndKind::None;
  std::string message;  // why there is none, for stderr
  // When the window cannot be opened after all, the terminal can take over.
  bool terminalAsFallback = false;
};

// Without a wish: the terminal when standard input and output are one, else the window when a
// display is there.
FrontEndChoice chooseFrontEnd(const FrontEndSituation& situation);

// Whether an environment value names a display (set and not empty).
bool namesDisplay(const char* value);

}  // namespace torvak
