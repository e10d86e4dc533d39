// The program in the browser page: the same game, on the web front end, with its data folder in
// the browser's storage. The page passes its parameters (?seed=7&speed=200&lang=en) as the command
// line, a value in the same argument (--seed=7), so that each argument can be checked alone.
#include <emscripten.h>

#include <array>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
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
#include "lang/language_choice.h"

// clang-format off
EM_JS(void, torvak_page_ended, (int status), {
  Module.torvakGlue.ended(status);
});
// The browser's languages, best first, as "en-GB,en,nl".
EM_JS(void, torvak_page_languages, (char* list, int size), {
  const languages = navigator.languages && navigator.languages.length
      ? navigator.languages : [navigator.language || ""];
  stringToUTF8(languages.join(","), list, size);
});
EM_JS(void, torvak_page_set_language, (const char* code), {
  document.documentElement.lang = UTF8ToString(code);
});
EM_JS(void, torvak_page_notice, (const char* text), {
  Module.torvakGlue.notice(UTF8ToString(text));
});
EM_JS(void, torvak_page_bad_parameter, (const char* option), {
  Module.torvakGlue.badParameter(UTF8ToString(option));
});
// clang-format on

namespace {

// ?lang= first, then the browser's languages as the locale's are read: the first with a
// catalogue, otherwise Dutch.
torvak::Language pageLanguage(std::optional<torvak::Language> fromPage) {
  if (fromPage) return *fromPage;
  std::array<char, 1024> list{};
  torvak_page_languages(list.data(), static_cast<int>(list.size()));
  std::vector<std::string_view> languages;
  for (std::string_view rest = list.data(); !rest.empty();) {
    const std::size_t comma = rest.find(',');
    languages.push_back(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  return torvak::firstLanguageWithCatalogue(languages).value_or(torvak::kDutch);
}

void play(torvak::Options options) {
  options.language = pageLanguage(options.language);
  torvak_page_set_language(std::string(torvak::languageCode(*options.language)).c_str());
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
          [](const std::filesystem::path& file) {
            return torvak::pushToBrowserStorage(file.string());
          }};
  // The page speaks the game's language; the notice has no other yet.
  const bool dutchPage = *options.language == torvak::kDutch;
  app.program.tellKeeping = [dutchPage](const torvak::KeepingNotice& notice) {
    torvak_page_notice((dutchPage ? notice.dutch : notice.english).c_str());
  };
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
