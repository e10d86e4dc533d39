#pragma once

#include "console/clock.h"
#include "console/keys.h"
#include "console/text_screen.h"

namespace torvak {

// A front end shows the text machine and feeds it keys and time: the user's terminal, or the
// headless one that tests drive. Every wait of the program goes through it, so it is the one
// place that may block, and it shows the screen only there.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Shows the screen as it is now; a front end sends only what changed since the last call.
  virtual void present(const TextScreen& screen) = 0;
  // Moves the keys that have arrived into `keys`. Never blocks.
  virtual void poll(KeyQueue& keys) = 0;
  // Blocks until `keys` holds at least one key, or wake() is called.
  virtual void waitForKey(KeyQueue& keys) = 0;
  // Blocks until the clock reads `deadline` or later, or wake() is called, collecting keys that
  // arrive meanwhile.
  virtual void waitUntil(KeyQueue& keys, Cycles deadline) = 0;
  // Whether the display shows no colours.
  virtual bool isMonochrome() const = 0;
  // Safe from any thread: the wait under way, or else the next one, returns early, with or
  // without a key, because keys have come from elsewhere (a device at the table).
  virtual void wake() {}
};

// Thrown out of a front end's wait when the user ends the program from outside (a signal); it
// unwinds everything up to main, which gives the terminal back.
struct ProgramInterrupted {
  int signalNumber;
};

}  // namespace torvak
