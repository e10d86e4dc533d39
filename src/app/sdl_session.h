#pragma once

namespace torvak {

// SDL for the whole run, started and ended on the main thread. The sound (and a window, where
// there is one) start their own parts of SDL on it and end them again; only this ends SDL, and
// not while a part is left running.
class SdlSession {
 public:
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  // A thread was left behind inside SDL: SDL is not shut down under it.
  void leaveRunning() { shutDown_ = false; }

 private:
  bool shutDown_ = true;
};

}  // namespace torvak
