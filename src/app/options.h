#pragma once

#include <cstdint>
#include <optional>

#include "app/table_address.h"
#include "lang/language.h"
#include "console/vga/picture_fit.h"

namespace torvak {

// Which front end the command line asks for.
enum class FrontEndWanted { Automatic, Terminal, Window };

// Settings of the platform, from the command line; the game itself takes none.
struct Options {
  std::optional<std::uint64_t> seed;  // fixed dice and draws
  double speed = 1.0;                 // the clock runs this many times faster
  bool monochrome = false;
  bool mute = false;
  bool blink = true;  // false: blinking cells shown steady
  FrontEndWanted frontEnd = FrontEndWanted::Automatic;
  // --lang; main puts the locale's choice here when the command line names none.
  std::optional<Language> language;
  std::optional<ListenAddress> host;  // --host: also serve the table there
  std::optional<JoinTarget> join;     // --join: show a host's table instead of a game here
  PictureScale scale = PictureScale::Fill;  // the window's picture
};

}  // namespace torvak
