#include "app/sdl_session.h"

#include <SDL.h>

namespace torvak {

SdlSession::SdlSession() {
  // The program handles its own signals; SDL's would turn Ctrl-C into a quit event nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_Init(0);
}

SdlSession::~SdlSession() {
  // A window whose display went away leaves its video running: shutting it down would talk to
  // a server that is gone, and Xlib would end the process.
  if (shutDown_ && SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_Quit();
}

}  // namespace torvak
