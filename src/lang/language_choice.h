#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "lang/language.h"

namespace torvak {

// The environment's locale variables; an empty one counts as not set.
struct LocaleVariables {
  std::string_view language;  // LANGUAGE: a list such as "fr:en_GB:nl"
  std::string_view lcAll;
  std::string_view lcMessages;
  std::string_view lang;
};

// The language a locale name or language tag names, when it has a catalogue: "en_GB.UTF-8",
// "en-GB", "EN" and "en" give English, "nl_BE@euro" Dutch; "C", "POSIX" and "fr_FR" give none.
std::optional<Language> languageOfLocale(std::string_view name);

// The first of `names` with a catalogue (the browser's navigator.languages, say).
std::optional<Language> firstLanguageWithCatalogue(std::span<const std::string_view> names);

// --lang first. Otherwise the messages locale is the first set of LC_ALL, LC_MESSAGES and LANG;
// when it is C or POSIX (or none is set) the game is Dutch and LANGUAGE is not read. Otherwise
// the first language with a catalogue among LANGUAGE's entries and then that locale; failing
// all, Dutch.
Language chooseLanguage(std::optional<Language> fromOption, const LocaleVariables& locale);

}  // namespace torvak
