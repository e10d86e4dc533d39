#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "app/front_end_choice.h"
#include "app/main_loop.h"
#include "app/open_front_end.h"
#include "app/printable.h"
#include "app/sdl_session.h"
#include "app/table.h"
#include "console/audio/make_audio.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/speaker.h"
#include "console/terminal/terminal_front_end.h"
#include "lang/language_choice.h"

#if defined(__SANITIZE_ADDRESS__)
// Memory the terminfo, audio and window libraries keep until the process ends (terminfo after a
// failed setupterm, SDL's per-thread error buffers, the D-Bus connection SDL opens for the window)
// is theirs to leak, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libtinfo.so\nleak:libncursesw.so\nleak:libSDL2\nleak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

namespace {

using torvak::CommandLine;
using torvak::printable;

// Help and version go to standard output; a failure to write them is an error, as for any
// command-line tool (a full disk, a closed pipe).
int printToStdout(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "torvak: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

// Ends the sound after everything else, with a bound: a sound server that hangs must not keep
// the player waiting, nor SDL be shut down under the thread it holds.
class SoundEnd {
 public:
  explicit SoundEnd(torvak::SdlSession& sdl) : sdl_(sdl) {}
  ~SoundEnd() {
    if (audio && !audio->stop(kLimit)) sdl_.leaveRunning();
  }
  SoundEnd(const SoundEnd&) = delete;
  SoundEnd& operator=(const SoundEnd&) = delete;

  std::unique_ptr<torvak::AudioOut> audio;

 private:
  static constexpr std::chrono::milliseconds kLimit{200};
  torvak::SdlSession& sdl_;
};

// The locale variables as the language choice reads them; an unset one is empty.
torvak::LocaleVariables localeOfEnvironment() {
  const auto variable = [](const char* name) -> std::string_view {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
  };
  return {.language = variable("LANGUAGE"),
          .lcAll = variable("LC_ALL"),
          .lcMessages = variable("LC_MESSAGES"),
          .lang = variable("LANG")};
}

// Why the game under way was not kept, if it was not: said once the terminal is given back.
void sayIfNotKept(const torvak::KeepingNotice& notice) {
  if (!notice.english.empty())
    std::fprintf(stderr, "torvak: %s\n", printable(notice.english).c_str());
}

int play(torvak::Options options, const torvak::FrontEndChoice& choice,
         torvak::KeepingNotice& notKept) {
  options.language = torvak::chooseLanguage(options.language, localeOfEnvironment());
  torvak::SdlSession sdl;
  torvak::RealClock clock(options.speed);
  // The table before the screen takes the terminal, so that its address is read first; it ends
  // for the joined devices after the terminal is given back.
  const auto table =
      options.host
          ? torvak::hostTable(*options.host, clock,
                              isatty(STDIN_FILENO) && choice.kind == torvak::FrontEndKind::Terminal,
                              options.language.value_or(torvak::kDutch))
          : nullptr;
  SoundEnd sound(sdl);
  // The front end before the sound, which it outlives only in this scope: the terminal sends
  // stderr away before the audio library can write to it, and is given back first, whichever way
  // the program ends.
  auto frontEnd = torvak::openFrontEnd(choice, clock, options);
  if (table) frontEnd = table->around(std::move(frontEnd));
  sound.audio = torvak::makeAudioOut(options.mute, clock);
  if (table) sound.audio = table->around(std::move(sound.audio), clock);
  torvak::Console console(*frontEnd, clock);
  torvak::Speaker speaker(console, *sound.audio);
  torvak::App app(console, speaker, options, ".");
  app.program.tellKeeping = [&notKept](const torvak::KeepingNotice& notice) { notKept = notice; };
  if (table) {
    table->follow(app.program.frame.moment);
    app.program.hostedTable = table->keptTable();
  }
  torvak::runProgram(app);
  return 0;
}

// A device at a host's table: its screen and tones here, the keys typed here to the host.
int join(torvak::Options options, const torvak::FrontEndChoice& choice) {
  options.language = torvak::chooseLanguage(options.language, localeOfEnvironment());
  torvak::JoinOutcome outcome;
  {
    torvak::SdlSession sdl;
    torvak::RealClock clock;
    SoundEnd sound(sdl);
    const auto device =
        torvak::joinTable(*options.join, clock, options.language.value_or(torvak::kDutch), outcome);
    if (device) {
      const auto frontEnd = torvak::openFrontEnd(choice, clock, options);
      sound.audio = torvak::makeAudioOut(options.mute, clock);
      outcome = device->play(*frontEnd, *sound.audio);
    }
  }
  // Once the terminal is back. The host's words came through code page 437's glyphs: no control
  // character is left in them.
  if (!outcome.message.empty()) std::fprintf(stderr, "torvak: %s\n", outcome.message.c_str());
  return outcome.status;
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
  const torvak::FrontEndChoice choice = torvak::chooseFrontEnd(
      {.wanted = commandLine.options.frontEnd,
       .stdinIsTerminal = isatty(STDIN_FILENO) != 0,
       .stdoutIsTerminal = isatty(STDOUT_FILENO) != 0,
       .displayAvailable = torvak::namesDisplay(std::getenv("WAYLAND_DISPLAY")) ||
                           torvak::namesDisplay(std::getenv("DISPLAY")),
       .windowBuilt = torvak::windowBuilt()});
  if (choice.kind == torvak::FrontEndKind::None) {
    std::fprintf(stderr, "torvak: %s\n", choice.message.c_str());
    return 1;
  }

  torvak::KeepingNotice notKept;
  try {
    if (commandLine.options.join) return join(commandLine.options, choice);
    const int status = play(commandLine.options, choice, notKept);
    sayIfNotKept(notKept);
    return status;
  } catch (const torvak::TableNotOpened& notOpened) {
    std::fprintf(stderr, "torvak: cannot serve the table: %s\n",
                 printable(notOpened.message).c_str());
    return 1;
  } catch (const torvak::ProgramInterrupted& interrupted) {
    // The terminal is back; now end by the signal itself, so that a shell or script that started
    // the game sees it was interrupted (and stops too, on Ctrl-C).
    sayIfNotKept(notKept);
    std::signal(interrupted.signalNumber, SIG_DFL);
    std::raise(interrupted.signalNumber);
    return 128 + interrupted.signalNumber;
  } catch (const torvak::TerminalUnavailable& unavailable) {
    std::fprintf(stderr, "torvak: cannot use this terminal: %s\n",
                 printable(unavailable.message).c_str());
    return 1;
  } catch (const torvak::WindowNotOpened&) {
    return 1;  // already said
  } catch (const std::bad_alloc&) {
    std::fputs("torvak: internal memory failure (error 242).\n", stderr);
    return 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "torvak: internal error: %s\n", printable(failure.what()).c_str());
    return 1;
  }
}
