#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "console/console.h"
#include "console/random.h"
#include "console/speaker.h"
#include "frame/front_end_choice.h"
#include "game/game_state.h"
#include "scores/high_score_table.h"

namespace torvak {

enum class DisplayKind { Monochrome, Colour };

// Error numbers of the error trap.
namespace error {
inline constexpr int kFileNotFound = 53;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDeviceIo = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kPathAccess = 75;
inline constexpr int kOutOfMemory = 242;
}  // namespace error

struct FrameState {
  DisplayKind displayKind = DisplayKind::Colour;
  std::array<int, 7> styleForeground{};  // colour styles 1..6
  std::array<int, 7> styleBackground{};
  int menuChoice = 0;
  int quitRequested = 0;
  int lastErrorCode = 0;
  int fileError = 0;
  CellBuffer screenBuffer{};
};

// Settings of the platform, from the command line; the game itself takes none.
struct Options {
  std::optional<std::uint64_t> seed;  // fixed dice and draws
  double speed = 1.0;                 // the clock runs this many times faster
  bool monochrome = false;
  bool mute = false;
  bool blink = true;  // false: blinking cells shown steady
  FrontEndWanted frontEnd = FrontEndWanted::Automatic;
};

// Everything the program keeps for its whole run. One object, passed by reference; a test makes
// a fresh one.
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
  GameState game;
  HighScoreTable highScores;
  std::uint64_t reseedCount = 0;
};

}  // namespace torvak
