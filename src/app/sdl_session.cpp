#include "app/sdl_session.h"

#include <SDL.h>

namespace torvak {

SdlSession::SdlSession() {
  // The program handles its own signals; SDL's would turn Ctrl-C into a quit event nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_Init(0);
}

SdlSession::~SdlSession() {
  if (shutDown_) SDL_Quit();
}

}  // namespace torvak
