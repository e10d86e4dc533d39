#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "console/audio/make_audio.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/speaker.h"
#include "console/terminal/terminal_front_end.h"
#include "frame/command_line.h"
#include "frame/front_end_choice.h"
#include "frame/main_loop.h"
#include "frame/program.h"

#if defined(TORVAK_HAVE_WINDOW)
#include "console/window/window_front_end.h"
#endif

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

constexpr bool kWindowBuilt =
#if defined(TORVAK_HAVE_WINDOW)
    true;
#else
    false;
#endif

std::unique_ptr<torvak::FrontEnd> openFrontEnd(const torvak::FrontEndChoice& choice,
                                               const torvak::RealClock& clock,
                                               const torvak::Options& options) {
#if defined(TORVAK_HAVE_WINDOW)
  if (choice.kind == torvak::FrontEndKind::Window) {
    try {
      return std::make_unique<torvak::WindowFrontEnd>(
          clock, torvak::WindowOptions{.monochrome = options.monochrome, .blink = options.blink});
    } catch (const torvak::WindowUnavailable& unavailable) {
      std::fprintf(stderr, "torvak: cannot open the window: %s\n", unavailable.message.c_str());
      if (!choice.terminalAsFallback) throw;
    }
  }
#else
  (void)choice;
#endif
  return std::make_unique<torvak::TerminalFrontEnd>(clock, options.monochrome, options.blink);
}

int play(const torvak::Options& options, const torvak::FrontEndChoice& choice) {
  torvak::RealClock clock(options.speed);
  // The front end first: the terminal's sends stderr away before the audio library can write to
  // it, and is the last to go, so the terminal is given back after everything else has stopped.
  const auto frontEnd = openFrontEnd(choice, clock, options);
  const auto audio = torvak::makeAudioOut(options.mute, options.speed);
  torvak::Console console(*frontEnd, clock);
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
      std::fprintf(stderr, "torvak: %s\n\n%s", commandLine.error.c_str(),
                   torvak::usageText().c_str());
      return 2;
    case CommandLine::Action::Help:
      std::fputs(torvak::usageText().c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::puts("torvak " TORVAK_VERSION);
      return 0;
    case CommandLine::Action::Play:
      break;
  }
  const torvak::FrontEndChoice choice = torvak::chooseFrontEnd(
      {.wanted = commandLine.options.frontEnd,
       .stdinIsTerminal = isatty(STDIN_FILENO) != 0,
       .stdoutIsTerminal = isatty(STDOUT_FILENO) != 0,
       .displayAvailable = torvak::namesDisplay(std::getenv("WAYLAND_DISPLAY")) ||
                           torvak::namesDisplay(std::getenv("DISPLAY")),
       .windowBuilt = kWindowBuilt});
  if (choice.kind == torvak::FrontEndKind::None) {
    std::fprintf(stderr, "torvak: %s\n", choice.message.c_str());
    return 1;
  }

  try {
    return play(commandLine.options, choice);
  } catch (const torvak::ProgramInterrupted& interrupted) {
    // The terminal is back; now end by the signal itself, so that a shell or script that started
    // the game sees it was interrupted (and stops too, on Ctrl-C).
    std::signal(interrupted.signalNumber, SIG_DFL);
    std::raise(interrupted.signalNumber);
    return 128 + interrupted.signalNumber;
  } catch (const torvak::TerminalUnavailable& unavailable) {
    std::fprintf(stderr, "torvak: cannot use this terminal: %s\n", unavailable.message.c_str());
    return 1;
#if defined(TORVAK_HAVE_WINDOW)
  } catch (const torvak::WindowUnavailable&) {
    return 1;  // already said
#endif
  } catch (const std::bad_alloc&) {
    std::fputs("torvak: internal memory failure (error 242).\n", stderr);
    return 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "torvak: internal error: %s\n", failure.what());
    return 1;
  }
}
