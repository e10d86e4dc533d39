/*
 * Picks the game's language from the command-line option or the locale variables. Names are cut
 * down to their lower-case language part before languageWithCode looks for a catalogue, so region
 * and encoding play no role. A name without a catalogue gives none, and the search moves on to the
 * next candidate.
 */
#include "lang/language_choice.h"

#include <string>

namespace torvak {
namespace {

// "en" of "en_GB.UTF-8@euro" or "en-GB", in lower case.
std::string languagePart(std::string_view name) {
  std::string part;
  // Without a separator find_first_of gives npos, and substr then takes the whole name.
  for (const char c : name.substr(0, name.find_first_of("_-.@"))) {
    part += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return part;
}

bool isPlainLocale(std::string_view name) {
  const std::string part = languagePart(name);
  return part == "c" || part == "posix";
}

}  // namespace

std::optional<Language> languageOfLocale(std::string_view name) {
  if (isPlainLocale(name)) return std::nullopt;
  const std::string part = languagePart(name);
  if (part.empty()) return std::nullopt;
  return languageWithCode(part);
}

std::optional<Language> firstLanguageWithCatalogue(std::span<const std::string_view> names) {
  for (const std::string_view name : names) {
    if (const auto language = languageOfLocale(name)) return language;
  }
  return std::nullopt;
}

Language chooseLanguage(std::optional<Language> fromOption, const LocaleVariables& locale) {
  if (fromOption) return *fromOption;
  std::string_view messages = locale.lcAll;
  if (messages.empty()) messages = locale.lcMessages;
  if (messages.empty()) messages = locale.lang;
  // Comes before the loop so that a plain locale such as "C.UTF-8" switches LANGUAGE off as well.
  if (messages.empty() || isPlainLocale(messages)) return kDutch;
  for (std::string_view rest = locale.language; !rest.empty();) {
    const std::size_t colon = rest.find(':');
    const std::string_view entry = rest.substr(0, colon);
    // The last entry has no colon; npos + 1 would wrap to 0 and start the list over without end.
    // An empty entry, as in "fr::en", names no language and is passed over.
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (const auto language = languageOfLocale(entry)) return *language;
  }
  return languageOfLocale(messages).value_or(kDutch);
}

}  // namespace torvak
