#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "console/console.h"
#include "console/random.h"
#include "console/speaker.h"
#include "frame/colour_styles.h"
#include "frame/errors.h"

namespace torvak {

struct FrameState {
  DisplayKind displayKind = DisplayKind::Colour;
  ColourStyles colourStyles;
  int menuChoice = 0;
  bool quitRequested = false;
  int lastErrorCode = error::kNone;
  int fileError = error::kNone;
  CellBuffer screenBuffer{};
};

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
};

// What every screen of the program stands on: the text machine, the speaker, the random
// generator and the frame's own state. One object, passed by reference; a test makes a fresh one.
// The features keep their own state beside it (see app/).
struct Program {
  Program(Console& consoleIn, Speaker& speakerIn, Options optionsIn,
          std::filesystem::path dataDirectory)
      : console(consoleIn),
        speaker(speakerIn),
        options(optionsIn),
        highScoreFile(std::move(dataDirectory) / "TORVAK.HS") {}

  Console& console;
  Speaker& speaker;
  Random random;
  Options options;
  std::filesystem::path highScoreFile;
  FrameState frame;
  std::uint64_t reseedCount = 0;
};

}  // namespace torvak
