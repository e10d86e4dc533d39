#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "console/audio/make_audio.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/speaker.h"
#include "console/terminal/terminal_front_end.h"
#include "frame/command_line.h"
#include "frame/main_loop.h"
#include "frame/program.h"

#if defined(__SANITIZE_ADDRESS__)
// Memory the terminfo and audio libraries keep until the process ends (terminfo after a failed
// setupterm, SDL's per-thread error buffers) is theirs to leak, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libtinfo.so\nleak:libncursesw.so\nleak:libSDL2\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

namespace {

using torvak::CommandLine;

// Text from the command line or the environment as it may go to a terminal: every byte that is
// not printable ASCII shown as \xHH, so that nothing in it acts on the terminal.
std::string printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return shown;
}

// Help and version go to standard output; a failure to write them is an error, as for any
// command-line tool (a full disk, a closed pipe).
int printToStdout(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "torvak: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

int play(const torvak::Options& options) {
  torvak::RealClock clock(options.speed);
  // The front end first: it sends stderr away before the audio library can write to it, and
  // is the last to go, so the terminal is given back after everything else has stopped.
  torvak::TerminalFrontEnd frontEnd(clock, options.monochrome);
  const auto audio = torvak::makeAudioOut(options.mute, options.speed);
  torvak::Console console(frontEnd, clock);
  torvak::Speaker speaker(console, *audio);
  torvak::Program program(console, speaker, options, ".");
  torvak::runProgram(program);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine commandLine = torvak::parseCommandLine(arguments);
  switch (commandLine.action) {
    case CommandLine::Action::Error:
      std::fprintf(stderr, "torvak: %s\n\n%s", printable(commandLine.error).c_str(),
                   torvak::usageText().c_str());
      return 2;
    case CommandLine::Action::Help:
      return printToStdout(torvak::usageText());
    case CommandLine::Action::Version:
      return printToStdout("torvak " TORVAK_VERSION "\n");
    case CommandLine::Action::Play:
      break;
  }
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    std::fputs("torvak: TORVAK needs a terminal: standard input and output must both be one.\n",
               stderr);
    return 1;
  }

  try {
    return play(commandLine.options);
  } catch (const torvak::ProgramInterrupted& interrupted) {
    // The terminal is back; now end by the signal itself, so that a shell or script that started
    // the game sees it was interrupted (and stops too, on Ctrl-C).
    std::signal(interrupted.signalNumber, SIG_DFL);
    std::raise(interrupted.signalNumber);
    return 128 + interrupted.signalNumber;
  } catch (const torvak::TerminalUnavailable& unavailable) {
    std::fprintf(stderr, "torvak: cannot use this terminal: %s\n",
                 printable(unavailable.message).c_str());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fputs("torvak: internal memory failure (error 242).\n", stderr);
    return 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "torvak: internal error: %s\n", printable(failure.what()).c_str());
    return 1;
  }
}
