#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal/colour_mapping.h"
#include "console/text_screen.h"

// Turns screens into the bytes that show them on a terminal. Pure: the terminal's control
// strings come in, one string to write goes out, and what the terminal is left showing is
// tracked in a TerminalState, so each frame sends only the cells that changed, with a cursor
// move and an attribute change only where the terminal is not already right.
namespace torvak {

// A terminal's control strings (from terminfo, padding removed); empty: the terminal has none.
struct TerminalStrings {
  std::function<std::string(int row, int column)> moveCursor;  // cup, 1-based
  std::function<std::string(int colour)> setForeground;        // setaf
  std::function<std::string(int colour)> setBackground;        // setab
  std::function<std::string(int count)> eraseCharacters;       // ech; none: the terminal lacks it
  std::string clear;             // clear: blank everything, cursor home
  std::string clearToLineEnd;    // el
  std::string clearToScreenEnd;  // ed
  std::string attributesOff;     // sgr0
  std::string bold;              // bold
  std::string reverse;           // rev
  std::string blink;             // blink
  std::string showCursor;        // cnorm
  std::string hideCursor;        // civis
  std::string autoMarginsOff;    // rmam
  std::string autoMarginsOn;     // smam
  bool autoMargins = false;      // am: writing the last column moves the cursor on
  bool lateWrap = false;         // xenl: ...but only once the next character comes
  bool backColourErase = false;  // bce: erased cells take the current background
  ColourDepth depth = ColourDepth::Monochrome;
  bool utf8 = true;  // the terminal takes UTF-8; otherwise only printable ASCII is sent
};

// What the terminal shows besides the cells. Empty fields are unknown (at the start and after
// anything else wrote to the terminal).
struct TerminalState {
  struct Rendition {
    int foreground = -1;  // -1: the terminal's own
    int background = -1;
    bool bold = false;
    bool reverse = false;
    bool blink = false;
    friend bool operator==(const Rendition&, const Rendition&) = default;
  };
  struct Position {
    int row = 1;
    int column = 1;
    friend bool operator==(const Position&, const Position&) = default;
  };
  std::optional<Rendition> rendition;
  std::optional<Position> cursor;
  std::optional<bool> cursorShown;
};

// The bytes that turn `shown` (what the terminal shows now; none: unknown, so everything is
// cleared and drawn) into `next`, the cursor shown or hidden as `next` says.
std::string renderScreen(const TextScreen& next, const TextScreen* shown,
                         const TerminalStrings& strings, TerminalState& state);

// The bytes that clear a window of `rows` x `columns` and show `message` word-wrapped and
// centred in it, the cursor hidden.
std::string renderMessage(std::u32string_view message, int rows, int columns,
                          const TerminalStrings& strings, TerminalState& state);

}  // namespace torvak
