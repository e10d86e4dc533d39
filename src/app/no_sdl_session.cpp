#include "app/sdl_session.h"

namespace torvak {

// A build without SDL: nothing to start or end.
SdlSession::SdlSession() = default;
SdlSession::~SdlSession() = default;

}  // namespace torvak
