#pragma once

#include <csignal>

namespace torvak {

// The signals the terminal front end reacts to. The handlers only note the signal and wake the
// wait through a pipe (the self-pipe trick); the front end acts on them when it next waits.
// One instance at a time; it puts the previous handlers back when it goes.
class SignalPipe {
 public:
  SignalPipe();
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // Readable when a signal has come.
  int fd() const;
  // Readable once a signal that ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT) has come;
  // it stays so.
  int endingFd() const;
  bool endingSignalCame() const;
  // The signals that came since the last call, as a set (bit n for signal n); empties the pipe.
  unsigned takePending();

  static bool has(unsigned pending, int signalNumber) { return (pending >> signalNumber) & 1u; }

  // Stops the process as a Ctrl-Z does by default, and comes back when it is continued.
  void suspendProcess();
};

}  // namespace torvak
