/*
 * Turns the program's arguments into a CommandLine: an action with its options, or an error text.
 * One pass reads the arguments in order, gives each value to a small parser that returns nothing
 * when it refuses, and stops at the first fault. Rules between options wait until the pass is
 * over, since the options may come in any order. A repeated option overwrites its earlier value.
 * The program's own name must not be among the arguments, as it would be refused as an unknown
 * option.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>
#include <string>

namespace torvak {
namespace {

// from_chars takes no leading blank or sign for an unsigned type, and the test on `end` refuses
// anything left over: "12a" stops after "12" and fails. 18446744073709551616, one above the
// largest value, fails as out of range.
std::optional<std::uint64_t> parseSeed(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc{} || end != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

// Unlike std::isdigit this takes a negative char, as a byte of UTF-8 text can be, and does not
// depend on the locale.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A plain decimal number: [-]digits[.digits][e[+-]digits], with a digit on one side of the point.
bool isDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  // Moves the shared position `i` past a run of digits and returns how many there were, so the
  // caller can tell an empty run.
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
  // The digits on both sides of the point are counted together: "5." and ".5" pass, "." and "-" do
  // not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (skipDigits() == 0) return false;
  }
  return i == text.size();
}

// The form is checked first because the stream would skip leading blanks and stop quietly at the
// first character it cannot use, reading "2x" as 2.
std::optional<double> parseSpeed(std::string_view text) {
  if (!isDecimalNumber(text)) return std::nullopt;
  // The classic locale reads '.' as the point whatever the user's locale says.
  std::istringstream stream{std::string(text)};
  stream.imbue(std::locale::classic());
  double value = 0;
  // A number of the right form can still fail here: "1e999" is too large for a double.
  if (!(stream >> value)) return std::nullopt;
  // Beyond these the clock's arithmetic would leave its range within a game.
  if (!(value >= kSlowestSpeed && value <= kFastestSpeed)) return std::nullopt;
  return value;
}

// "nl, en"
std::string languageCodes() {
  std::string codes;
  for (int index = 0; index < languageCount(); ++index) {
    if (index > 0) codes += ", ";
    codes += languageCode(Language{index});
  }
  return codes;
}

// The options that do not go together with hosting or joining a table.
std::optional<std::string> tableFault(const Options& options, int seat) {
  // Seat 0 stands for no --seat at all.
  if (options.host && options.join) return "--host and --join do not go together";
  if (seat != 0 && !options.join) return "--seat goes with --join";
  // The seed counts as given even when it is 0, but the speed is judged by its value, so "--speed
  // 1" passes with --join.
  if (options.join && (options.seed || options.speed != 1.0))
    return "--seed and --speed are the host's: they do not go with --join";
  return std::nullopt;
}

std::optional<PictureScale> parseScale(std::string_view text) {
  if (text == "fill") return PictureScale::Fill;
  if (text == "whole") return PictureScale::Whole;
  return std::nullopt;
}

CommandLine failed(std::string message) {
  // Starts from a fresh CommandLine, so the options read before the fault are dropped.
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = std::move(message);
  return result;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine result;
  // Kept apart from the options because --seat may come before --join, when there is no join
  // target to put it in, and --join then assigns the whole target.
  int seat = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // "--name=value" and "--name value" alike.
    std::optional<std::string_view> attached;
    if (const auto equals = argument.find('=');
        argument.starts_with("--") && equals != argument.npos) {
      // Cuts at the first '=' only, so a value may contain more of them. "--seed=" attaches an
      // empty value, which is then refused; it does not take the next argument.
      attached = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    // Must stay in step with the branches below: an option missing here would reach its parser
    // with an empty value.
    const bool takesValue = argument == "--seed" || argument == "--speed" || argument == "--lang" ||
                            argument == "--host" || argument == "--join" || argument == "--seat" ||
                            argument == "--scale";
    // This comes before the names are checked, so an unknown "--foo=1" gets this message too.
    if (attached && !takesValue)
      return failed("option " + std::string(argument) + " takes no value");
    std::string_view value;
    if (takesValue) {
      if (attached) {
        value = *attached;
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken whatever it starts with: "--seed --mute" fails with --mute
        // read as the seed.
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
    } else if (argument == "--lang") {
      const auto language = languageWithCode(value);
      if (!language) return failed("--lang needs one of: " + languageCodes());
      result.options.language = language;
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
    } else if (argument == "--host") {
      result.options.host = parseListenAddress(value);
      if (!result.options.host) return failed("--host needs [ADDRESS:]PORT, e.g. 8470");
    } else if (argument == "--join") {
      const auto target = parseJoinAddress(value);
      if (!target) return failed("--join needs HOST:PORT or the address the host printed");
      result.options.join = target;
      // The code follows the address, unless the address carries it.
      if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
        // A following word replaces even a code that came with the address. One that starts with
        // '-' is left to the loop as an option, so "--join HOST:PORT --mute" ends in the error
        // below.
        result.options.join->code = std::string(arguments[++i]);
      }
      if (result.options.join->code.empty()) return failed("--join needs the table's code");
    } else if (argument == "--seat") {
      // The length is tested first, which keeps value[0] off an empty value and refuses "12" and
      // "04".
      if (value.size() != 1 || value[0] < '1' || value[0] > '4')
        return failed("--seat needs a seat from 1 to 4");
      seat = value[0] - '0';
    } else if (argument == "--help") {
      result.action = CommandLine::Action::Help;
    } else if (argument == "--version") {
      // Help wins over version in either order. Neither ends the loop, so a bad option after them
      // still gives an error.
      if (result.action != CommandLine::Action::Help) result.action = CommandLine::Action::Version;
    } else {
      return failed("unknown option '" + std::string(argument) + "'");
    }
  }
  // Only now is it known whether --join was given, wherever it stood.
  if (const auto fault = tableFault(result.options, seat)) return failed(*fault);
  if (result.options.join) result.options.join->seat = seat;
  return result;
}

std::string usageText() {
  // The option names and ranges are written out by hand here and in the error texts above, so a
  // change to the parsing has to be made in both; only the language codes are filled in from the
  // table of languages.
  return "Usage: torvak [options]\n"
         "TORVAK, a dice game for 1 to 4 players in Dutch or English. Without options it\n"
         "starts the game.\n"
         "\n"
         "Options:\n"
         "  --lang L    the game's language, one of: " +
         languageCodes() +
         " (nl is Dutch, its own)\n"
         "  --seed N    fixed dice and draws (N a whole number)\n"
         "  --speed F   run the clock F times as fast (0.01 to 1000000)\n"
         "  --mono      show the monochrome display\n"
         "  --mute      no sound\n"
         "  --no-blink  show blinking characters steady\n"
         "  --window    play in a window that shows the VGA text screen\n"
         "  --terminal  play in the terminal\n"
         "  --scale S   the window's picture: fill (as large as fits, the default) or whole\n"
         "              (whole steps of 720 x 540 only)\n"
         "  --host [ADDRESS:]PORT\n"
         "              also serve the table there, for others to join (ADDRESS: every IPv4\n"
         "              interface when left out); prints the address and code to join with\n"
         "  --join ADDRESS CODE\n"
         "              show a host's table here and play in it: ADDRESS as HOST:PORT or\n"
         "              the address the host printed, CODE the code it printed\n"
         "  --seat N    play in seat N (1 to 4) at the table joined; without it the device\n"
         "              watches\n"
         "  --help      show this help and exit\n"
         "  --version   show the version and exit\n"
         "\n"
         "Without --window or --terminal the game plays in the terminal it was started from, and "
         "in\n"
         "a window when standard input or output is not a terminal but a display is there\n"
         "(WAYLAND_DISPLAY or DISPLAY).\n"
         "\n"
         "Without --lang the game takes the first language it has from LANGUAGE (a list such\n"
         "as fr:en), then from the locale: the first set of LC_ALL, LC_MESSAGES and LANG.\n"
         "When that locale is C or POSIX, or none is set, LANGUAGE is not read. Without a\n"
         "language it has, the game is in Dutch.\n";
}

}  // namespace torvak
