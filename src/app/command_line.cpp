#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

namespace torvak {
namespace {

std::optional<std::uint64_t> parseSeed(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc{} || end != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A plain decimal number: [-]digits[.digits][e[+-]digits], with a digit on one side of the point.
bool isDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  const auto skipDigits = [&] {
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = skipDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    digits += skipDigits();
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (skipDigits() == 0) return false;
  }
  return i == text.size();
}

std::optional<double> parseSpeed(std::string_view text) {
  if (!isDecimalNumber(text)) return std::nullopt;
  // The classic locale reads '.' as the point whatever the user's locale says.
  std::istringstream stream{std::string(text)};
  stream.imbue(std::locale::classic());
  double value = 0;
  if (!(stream >> value)) return std::nullopt;
  // Beyond these the clock's arithmetic would leave its range within a game.
  if (!(value >= kSlowestSpeed && value <= kFastestSpeed)) return std::nullopt;
  return value;
}

std::optional<PictureScale> parseScale(std::string_view text) {
  if (text == "fill") return PictureScale::Fill;
  if (text == "whole") return PictureScale::Whole;
  return std::nullopt;
}

CommandLine failed(std::string message) {
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = std::move(message);
  return result;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // "--name=value" and "--name value" alike.
    std::optional<std::string_view> attached;
    if (const auto equals = argument.find('=');
        argument.starts_with("--") && equals != argument.npos) {
      attached = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    const bool takesValue = argument == "--seed" || argument == "--speed" || argument == "--scale";
    if (attached && !takesValue)
      return failed("option " + std::string(argument) + " takes no value");
    std::string_view value;
    if (takesValue) {
      if (attached) {
        value = *attached;
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        return failed("option " + std::string(argument) + " needs a value");
      }
    }

    if (argument == "--seed") {
      const auto seed = parseSeed(value);
      if (!seed) return failed("--seed needs a whole number from 0 to 18446744073709551615");
      result.options.seed = seed;
    } else if (argument == "--speed") {
      const auto speed = parseSpeed(value);
      if (!speed) return failed("--speed needs a number from 0.01 to 1000000");
      result.options.speed = *speed;
    } else if (argument == "--scale") {
      const auto scale = parseScale(value);
      if (!scale) return failed("--scale needs fill or whole");
      result.options.scale = *scale;
    } else if (argument == "--mono") {
      result.options.monochrome = true;
    } else if (argument == "--mute") {
      result.options.mute = true;
    } else if (argument == "--no-blink") {
      result.options.blink = false;
    } else if (argument == "--window") {
      result.options.frontEnd = FrontEndWanted::Window;
    } else if (argument == "--terminal") {
      result.options.frontEnd = FrontEndWanted::Terminal;
    } else if (argument == "--help") {
      result.action = CommandLine::Action::Help;
    } else if (argument == "--version") {
      if (result.action != CommandLine::Action::Help) result.action = CommandLine::Action::Version;
    } else {
      return failed("unknown option '" + std::string(argument) + "'");
    }
  }
  return result;
}

std::string usageText() {
  return "Usage: torvak [options]\n"
         "TORVAK, a dice game for 1 to 4 players (in Dutch). Without options it starts the game.\n"
         "\n"
         "Options:\n"
         "  --seed N    fixed dice and draws (N a whole number)\n"
         "  --speed F   run the clock F times as fast (0.01 to 1000000)\n"
         "  --mono      show the monochrome display\n"
         "  --mute      no sound\n"
         "  --no-blink  show blinking characters steady\n"
         "  --window    play in a window that shows the VGA text screen\n"
         "  --terminal  play in the terminal\n"
         "  --scale S   the window's picture: fill (as large as fits, the default) or whole\n"
         "              (whole steps of 720 x 540 only)\n"
         "  --help      show this help and exit\n"
         "  --version   show the version and exit\n"
         "\n"
         "Without --window or --terminal the game plays in the terminal it was started from, and "
         "in\n"
         "a window when standard input or output is not a terminal but a display is there\n"
         "(WAYLAND_DISPLAY or DISPLAY).\n";
}

}  // namespace torvak
