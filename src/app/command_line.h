#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/options.h"

namespace torvak {

inline constexpr double kSlowestSpeed = 0.01;
inline constexpr double kFastestSpeed = 1e6;

// What the command line asks for. The game itself takes no arguments; these options are the
// platform's.
struct CommandLine {
  enum class Action { Play, Help, Version, Error };
  Action action = Action::Play;
  Options options;
  std::string error;  // for Action::Error
};

// `arguments` without the program name.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

std::string usageText();

}  // namespace torvak
