#pragma once

#include <string_view>

#include "console/clock.h"
#include "console/front_end.h"
#include "console/keys.h"
#include "console/text_screen.h"

namespace torvak {

// The text screen and keyboard as the game uses them. All drawing goes to the screen value; the
// front end is shown it whenever the program waits, so each visible step is one update.
class Console {
 public:
  Console(FrontEnd& frontEnd, const Clock& clock) : frontEnd_(frontEnd), clock_(clock) {}

  void clearScreen() { torvak::clearScreen(screen_); }
  void setColours(int foreground, int background) {
    torvak::setColours(screen_, foreground, background);
  }
  void moveCursor(int row, int column) { torvak::moveCursor(screen_, row, column); }
  void showCursor(bool visible) { torvak::showCursor(screen_, visible); }
  void print(std::string_view cp437Text) { torvak::print(screen_, cp437Text); }
  void newLine() { torvak::newLine(screen_); }
  // Hidden cursor to (row, column), then the text: the way nearly every text is placed.
  void printAt(int row, int column, std::string_view cp437Text) {
    showCursor(false);
    moveCursor(row, column);
    print(cp437Text);
  }

  // Returns at once: the next waiting key, or an empty key.
  Key readKey();
  // Blocks (without spinning) until a key arrives and returns it.
  Key waitForKey();
  // Lets the front end take in keys, resizes and signals now, as every wait does, without taking
  // a key: a signal that ends the program is thrown from here.
  void takeInput();
  // Reads keys until none is waiting.
  void emptyKeyQueue();

  // Waits until the clock reads `deadline`; keys typed meanwhile stay queued.
  void waitUntil(Cycles deadline);
  // Waits the number of ticks delayTickCount gives, each ending at a change of the tick counter.
  void delaySeconds(double seconds);

  std::uint8_t screenChar(int row, int column) const { return screen_.at(row, column).ch; }
  std::uint8_t screenAttr(int row, int column) const { return screen_.at(row, column).attr; }
  int cursorRow() const { return screen_.cursorRow; }
  int cursorColumn() const { return std::min(screen_.cursorColumn, kScreenColumns); }
  void readCells(CellBuffer& buffer) const { buffer = screen_.cells; }
  void writeCells(const CellBuffer& buffer) { screen_.cells = buffer; }
  bool isMonochrome() const { return frontEnd_.isMonochrome(); }

  const TextScreen& screen() const { return screen_; }
  const Clock& clock() const { return clock_; }
  // Shows the screen now; the program does this by itself at every wait.
  void present() { frontEnd_.present(screen_); }

 private:
  FrontEnd& frontEnd_;
  const Clock& clock_;
  TextScreen screen_;
  KeyQueue keys_;
};

}  // namespace torvak
