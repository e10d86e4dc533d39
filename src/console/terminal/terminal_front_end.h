#pragma once

#include <termios.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/front_end.h"
#include "console/terminal/key_decoder.h"
#include "console/terminal/terminal_description.h"
#include "console/terminal/terminal_renderer.h"

namespace torvak {

class SignalPipe;
class CrashRestore;

struct TerminalOptions {
  bool monochrome = false;  // the monochrome display even on a terminal with colours
  bool blink = true;        // false: blinking cells shown steady
  // Shown, wrapped and centred, instead of the screen while the window is smaller than it.
  std::u32string tooSmallMessage;
};

// The user's terminal: the grid drawn on the alternate screen by our own renderer (ncurses only
// reads the terminfo entry), keys read from stdin and decoded here. Everything it changes about
// the terminal is undone when it goes, whichever way the program ends.
class TerminalFrontEnd final : public FrontEnd {
 public:
  TerminalFrontEnd(const RealClock& clock, const TerminalOptions& options);
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  void present(const TextScreen& screen) override;
  void poll(KeyQueue& keys) override;
  void waitForKey(KeyQueue& keys) override;
  void waitUntil(KeyQueue& keys, Cycles deadline) override;
  bool isMonochrome() const override { return strings_.depth == ColourDepth::Monochrome; }
  void wake() override;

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

  void openTerminal(const TerminalOptions& options);
  void silenceStderr();
  void openOutput();
  // Our terminal modes and screen, and back to the shell's.
  void enterGameMode();
  void leaveGameMode();
  // Sends to the terminal; a signal that ends the program ends a write the terminal does not
  // take, by throwing ProgramInterrupted.
  void send(const std::string& bytes);
  // Waits for input or a signal until `until` (none: without limit), then takes in what came.
  void waitOnce(std::optional<TimePoint> until, KeyQueue& keys);
  void readInput(KeyQueue& keys);
  void deliver(const std::vector<Key>& decoded, KeyQueue& keys) const;
  // True when the program was stopped and resumed meanwhile.
  bool handleSignals();
  void suspend();
  // Takes the window's size; shows the message when it is too small.
  void measureWindow();
  void fitToWindow();
  std::int64_t elapsedMs() const;

  const RealClock& clock_;
  TimePoint start_;
  std::unique_ptr<SignalPipe> signals_;
  // An eventfd that wake() makes readable; woken_ notes that the last wait ended by it.
  int wakeFd_ = -1;
  bool woken_ = false;
  std::unique_ptr<CrashRestore> crashRestore_;
  termios shellMode_{};
  termios gameMode_{};
  int savedStderrFd_ = -1;
  // Our own open file description of the terminal, non-blocking where it can be.
  int outputFd_ = -1;
  // A write was cut short, possibly inside a control sequence.
  bool outputCut_ = false;
  TerminalStrings strings_;
  std::string enterSequence_;
  std::string leaveSequence_;
  TerminalState terminal_;
  int windowRows_ = kScreenRows;
  int windowColumns_ = kScreenColumns;
  KeyDecoder decoder_;
  TextScreen shown_;
  bool fullRedraw_ = true;
  bool tooSmall_ = false;
  std::u32string tooSmallMessage_;
  // Last, so that it is destroyed first: its steps use the members above, also when the
  // constructor fails half-way.
  UndoStack undo_;
};

}  // namespace torvak
