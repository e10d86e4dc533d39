#pragma once

#include <string>
#include <string_view>

#include "console/terminal/terminal_renderer.h"

// The terminfo side of the terminal: ncurses serves only as the terminfo library here.
namespace torvak {

// The terminal cannot be used: TERM unset or unknown, or a terminal that cannot place the cursor.
// Nothing has been sent to it.
struct TerminalUnavailable {
  std::string message;
};

// Loads the terminfo entry of $TERM for standard output. Throws TerminalUnavailable when TERM is
// unset, unknown, or names a terminal that cannot place the cursor; nothing is sent then.
void loadTerminfo();
// Frees what loadTerminfo took.
void unloadTerminfo();

// The loaded terminal's control strings, with the colours it can show (none when
// `monochromeWanted`).
TerminalStrings describeTerminal(bool monochromeWanted, bool utf8);

// A string capability of the loaded terminal ("smcup"), padding removed; empty when it has none.
std::string capabilityString(const char* name);

// A number capability of the loaded terminal ("lines"); -1 when it has none.
int capabilityNumber(const char* name);

// A terminfo string without its padding delays ("$<5>", "$<2*/>"): terminals that need real
// delays are long gone, and the delays are not meant to be sent as text.
std::string withoutPadding(std::string_view capability);

}  // namespace torvak
