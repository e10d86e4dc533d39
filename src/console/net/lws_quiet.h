#pragma once

namespace torvak::net {

// The network library writes its log to stderr, which is the game's terminal: it says nothing.
void silenceLibraryLog();

}  // namespace torvak::net
