// The program in the browser page: the same game, on the web front end, with its data folder in
// the browser's storage. The page passes its parameters (?seed=7&speed=200) as the command line,
// a value in the same argument (--seed=7), so that each argument can be checked alone.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/command_line.h"
#include "app/main_loop.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/speaker.h"
#include "console/web/web_audio_out.h"
#include "console/web/web_front_end.h"
#include "console/web/web_storage.h"

// clang-format off
EM_JS(void, torvak_page_ended, (int status), {
  Module.torvakGlue.ended(status);
});
EM_JS(void, torvak_page_bad_parameter, (const char* option), {
  Module.torvakGlue.badParameter(UTF8ToString(option));
});
// clang-format on

namespace {

void play(const torvak::Options& options) {
  torvak::RealClock clock(options.speed);
  torvak::WebFrontEnd frontEnd(
      clock, torvak::VgaPictureOptions{.monochrome = options.monochrome, .blink = options.blink});
  // The page's sound switch silences it, and starts off for ?mute.
  torvak::WebAudioOut audio(clock);
  torvak::Console console(frontEnd, clock);
  torvak::Speaker speaker(console, audio);
  torvak::App app(console, speaker, options, torvak::kWebDataFolder);
  app.program.storageSync = {
      .beforeRead =
          [](const std::filesystem::path& file) { torvak::pullFromBrowserStorage(file.string()); },
      .afterWrite =
          [](const std::filesystem::path& file) { torvak::pushToBrowserStorage(file.string()); }};
  torvak::runProgram(app);
}

// The option of the first argument that is wrong on its own ("--speed=0": "speed"), for the
// page's own message.
std::string firstBadOption(const std::vector<std::string_view>& arguments) {
  for (const std::string_view argument : arguments) {
    const std::string_view one[] = {argument};
    if (torvak::parseCommandLine(one).action == torvak::CommandLine::Action::Play) continue;
    std::string_view option = argument.substr(0, argument.find('='));
    while (option.starts_with('-')) option.remove_prefix(1);
    return std::string(option);
  }
  return {};
}

int run(const std::vector<std::string_view>& arguments) {
  const torvak::CommandLine commandLine = torvak::parseCommandLine(arguments);
  if (commandLine.action != torvak::CommandLine::Action::Play) {
    std::fprintf(stderr, "torvak: %s\n", commandLine.error.c_str());
    torvak_page_bad_parameter(firstBadOption(arguments).c_str());
    return 2;
  }
  try {
    play(commandLine.options);
    return 0;
  } catch (const std::bad_alloc&) {
    std::fputs("torvak: internal memory failure (error 242).\n", stderr);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "torvak: internal error: %s\n", failure.what());
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const int status = run(arguments);
  torvak_page_ended(status);
  return status;
}
