// The program in the browser page: the same game, on the web front end, with its data folder in
// the browser's storage. The page passes its parameters (?seed=7&speed=200) as the command line.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <new>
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
EM_JS(void, torvak_page_notice, (const char* text), {
  Module.torvakGlue.notice(UTF8ToString(text));
});
// clang-format on

namespace {

void play(const torvak::Options& options) {
  torvak::RealClock clock(options.speed);
  torvak::WebFrontEnd frontEnd(clock, {.monochrome = options.monochrome, .blink = options.blink});
  std::unique_ptr<torvak::AudioOut> audio;
  if (options.mute) {
    audio = std::make_unique<torvak::SilentAudio>();
  } else {
    audio = std::make_unique<torvak::WebAudioOut>(clock);
  }
  torvak::Console console(frontEnd, clock);
  torvak::Speaker speaker(console, *audio);
  torvak::App app(console, speaker, options, torvak::kWebDataFolder);
  app.program.storageSync = {
      .beforeRead =
          [](const std::filesystem::path& file) { torvak::pullFromBrowserStorage(file.string()); },
      .afterWrite =
          [](const std::filesystem::path& file) {
            return torvak::pushToBrowserStorage(file.string());
          }};
  app.program.tellKeeping = [](const torvak::KeepingNotice& notice) {
    torvak_page_notice(notice.dutch.c_str());
  };
  torvak::runProgram(app);
}

int run(const std::vector<std::string_view>& arguments) {
  const torvak::CommandLine commandLine = torvak::parseCommandLine(arguments);
  if (commandLine.action != torvak::CommandLine::Action::Play) {
    std::fprintf(stderr, "torvak: %s\n", commandLine.error.c_str());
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
