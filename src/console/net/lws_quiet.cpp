/*
 * Sets the libwebsockets log mask to zero and installs an empty emitter.
 */
#include "console/net/lws_quiet.h"

#include <libwebsockets.h>

namespace torvak::net {

void silenceLibraryLog() {
  lws_set_log_level(0, [](int, const char*) {});
}

}  // namespace torvak::net
