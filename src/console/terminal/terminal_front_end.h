#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/colour_mapping.h"
#include "console/front_end.h"
#include "console/key_decoder.h"

struct screen;

namespace torvak {

class SignalPipe;
class CrashRestore;

// The terminal cannot be used: TERM unset or unknown, or a terminal that cannot place the cursor.
// Nothing has been sent to it.
struct TerminalUnavailable {
  std::string message;
};

// The user's terminal: the grid through ncursesw on the alternate screen, keys read from stdin
// and decoded here. Everything it changes about the terminal is undone when it goes, whichever
// way the program ends.
class TerminalFrontEnd final : public FrontEnd {
 public:
  TerminalFrontEnd(const RealClock& clock, bool monochromeWanted);
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  void present(const TextScreen& screen) override;
  void poll(KeyQueue& keys) override;
  void waitForKey(KeyQueue& keys) override;
  void waitUntil(KeyQueue& keys, Cycles deadline) override;
  bool isMonochrome() const override { return depth_ == ColourDepth::Monochrome; }

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Steps that undo the terminal set-up, last first.
  class UndoStack {
   public:
    ~UndoStack() { unwind(); }
    void push(std::function<void()> step) { steps_.push_back(std::move(step)); }
    void unwind();

   private:
    std::vector<std::function<void()>> steps_;
  };

  void openScreen(bool monochromeWanted);
  // Waits for input or a signal until `until` (none: without limit), then takes in what came.
  void waitOnce(std::optional<TimePoint> until, KeyQueue& keys);
  void readInput(KeyQueue& keys);
  void deliver(const std::vector<Key>& decoded, KeyQueue& keys) const;
  void handleSignals();
  void suspend();
  void fitToWindow();
  void drawScreen(const TextScreen& screen, const TextScreen* previous);
  void drawCell(int row, int column, const Cell& cell);
  void drawTooSmallMessage();
  void setCursorShown(bool shown);
  std::int64_t elapsedMs() const;

  const RealClock& clock_;
  TimePoint start_;
  std::unique_ptr<SignalPipe> signals_;
  std::unique_ptr<CrashRestore> crashRestore_;
  ::screen* screen_ = nullptr;
  termios shellMode_{};
  int savedStderrFd_ = -1;
  bool utf8_ = true;
  ColourDepth depth_ = ColourDepth::Monochrome;
  KeyDecoder decoder_;
  TextScreen shown_;
  bool fullRedraw_ = true;
  bool tooSmall_ = false;
  int cursorShown_ = -1;  // unknown
  // Last, so that it is destroyed first: its steps use the members above, also when the
  // constructor fails half-way.
  UndoStack undo_;
};

}  // namespace torvak
