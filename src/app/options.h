#pragma once

#include <cstdint>
#include <optional>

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
  PictureScale scale = PictureScale::Fill;  // the window's picture
};

}  // namespace torvak
