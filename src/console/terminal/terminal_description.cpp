/*
 * Looks up the terminal's abilities in terminfo and packs them into one TerminalStrings for
 * drawing. The lookups read the entry that ncurses holds in its global cur_term, so loadTerminfo
 * must succeed before them and unloadTerminfo ends their use. Strings pass through withoutPadding
 * on their way out, and the cursor and colour functions hold their own copies, filling in
 * parameters at each call.
 */
#include "console/terminal/terminal_description.h"

#include <unistd.h>

#include <cstdlib>

#define NCURSES_WIDECHAR 1
// Must come before curses.h, which otherwise also defines functions such as move and clear as
// macros.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace torvak {
namespace {

// tigetflag gives 0 for an absent flag and -1 for a name that is no flag; both count as false.
bool capabilityFlag(const char* name) {
  return tigetflag(name) > 0;
}

bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// The result is copied because tiparm returns a buffer it reuses on a later call.
std::string formatted(const std::string& capability, int first, int second = 0) {
  const char* result = tiparm(capability.c_str(), first, second);
  return result == nullptr ? std::string() : withoutPadding(result);
}

}  // namespace

std::string withoutPadding(std::string_view capability) {
  std::string result;
  std::size_t pos = 0;
  while (pos < capability.size()) {
    if (capability.compare(pos, 2, "$<") == 0) {
      const std::size_t close = capability.find('>', pos + 2);
      if (close != std::string_view::npos &&
          capability.substr(pos + 2, close - pos - 2).find_first_not_of("0123456789.*/") ==
              std::string_view::npos) {
        pos = close + 1;
        continue;
      }
    }
    result += capability[pos++];
  }
  return result;
}

std::string capabilityString(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr gives null for an absent string and -1 cast to a pointer for a name that is no string
  // capability.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return withoutPadding(value);
}

int capabilityNumber(const char* name) {
  const int value = tigetnum(name);
  return value >= 0 ? value : -1;
}

void loadTerminfo() {
  if (!environmentSet("TERM")) {
    throw TerminalUnavailable{"TERM is not set, so the terminal type is unknown."};
  }
  const std::string name = std::getenv("TERM");
  int status = 0;
  // With a status to fill, setupterm reports instead of printing.
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    // Status 1 with a failure means a hardcopy terminal; 0 (no usable entry) and -1 (no database)
    // both read as unknown.
    throw TerminalUnavailable{"the terminal type '" + name + "' " +
                              (status == 1 ? "cannot place the cursor." : "is unknown.")};
  }
  if (capabilityString("cup").empty()) {
    // The caller registers the unload only after this function returns, so a throw has to free the
    // entry first.
    unloadTerminfo();
    throw TerminalUnavailable{"the terminal type '" + name + "' cannot place the cursor."};
  }
}

void unloadTerminfo() {
  if (cur_term != nullptr) del_curterm(cur_term);
  cur_term = nullptr;
}

TerminalStrings describeTerminal(bool monochromeWanted, bool utf8) {
  TerminalStrings strings;
  const std::string cup = capabilityString("cup");
  const std::string setaf = capabilityString("setaf");
  const std::string setab = capabilityString("setab");
  // Callers count from 1 and cup's parameters from 0: row 1, column 1 passes 0, 0.
  strings.moveCursor = [cup](int row, int column) { return formatted(cup, row - 1, column - 1); };
  strings.setForeground = [setaf](int colour) { return formatted(setaf, colour); };
  strings.setBackground = [setab](int colour) { return formatted(setab, colour); };
  if (const std::string ech = capabilityString("ech"); !ech.empty()) {
    strings.eraseCharacters = [ech](int count) { return formatted(ech, count); };
  }
  strings.clear = capabilityString("clear");
  strings.clearToLineEnd = capabilityString("el");
  strings.clearToScreenEnd = capabilityString("ed");
  strings.attributesOff = capabilityString("sgr0");
  strings.bold = capabilityString("bold");
  strings.reverse = capabilityString("rev");
  strings.blink = capabilityString("blink");
  strings.showCursor = capabilityString("cnorm");
  strings.hideCursor = capabilityString("civis");
  strings.autoMarginsOff = capabilityString("rmam");
  strings.autoMarginsOn = capabilityString("smam");
  strings.autoMargins = capabilityFlag("am");
  strings.lateWrap = capabilityFlag("xenl");
  strings.backColourErase = capabilityFlag("bce");
  if (strings.attributesOff.empty()) {
    // What cannot be switched off is not switched on.
    strings.bold = strings.reverse = strings.blink = {};
  }
  // The colour count is negative when terminfo has none.
  strings.depth = chooseColourDepth(
      {.canSetColours = !setaf.empty() && !setab.empty() && !strings.attributesOff.empty(),
       .colours = tigetnum("colors"),
       .noColourWanted = monochromeWanted || environmentSet("NO_COLOR")});
  strings.utf8 = utf8;
  return strings;
}

}  // namespace torvak
