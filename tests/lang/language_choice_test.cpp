#include "lang/language_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvak {
namespace {

Language english() {
  return *languageWithCode("en");
}

TEST(LanguageChoice, OptionFirstThenTheLocaleVariablesInTheirOrder) {
  struct Case {
    std::optional<std::string_view> option;
    LocaleVariables locale;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    std::string_view chosen;
  };
  const Case cases[] = {
      // --lang wins over everything.
      {"en", {}, "en"},
      {"nl", {"en", "en_US.UTF-8", "en_US.UTF-8", "en_US.UTF-8"}, "nl"},
      // No locale at all, and the plain locales, are Dutch.
      {{}, {}, "nl"},
      {{}, {"", "", "", "C"}, "nl"},
      {{}, {"", "", "", "POSIX"}, "nl"},
      {{}, {"", "", "", "C.UTF-8"}, "nl"},
      // LANG, in any spelling of a locale name.
      {{}, {"", "", "", "en_US.UTF-8"}, "en"},
      {{}, {"", "", "", "en_GB"}, "en"},
      {{}, {"", "", "", "EN_us.utf8"}, "en"},
      {{}, {"", "", "", "en@quot"}, "en"},
      {{}, {"", "", "", "nl_NL.UTF-8"}, "nl"},
      {{}, {"", "", "", "nl_BE@euro"}, "nl"},
      // A language without a catalogue is Dutch.
      {{}, {"", "", "", "fr_FR.UTF-8"}, "nl"},
      // LC_ALL before LC_MESSAGES before LANG; the first set one is the locale, even without a
      // catalogue of its own.
      {{}, {"", "C", "", "en_US.UTF-8"}, "nl"},
      {{}, {"", "en_US.UTF-8", "", "nl_NL.UTF-8"}, "en"},
      {{}, {"", "", "en_US.UTF-8", "nl_NL.UTF-8"}, "en"},
      {{}, {"", "nl_NL.UTF-8", "en_US.UTF-8", ""}, "nl"},
      {{}, {"", "fr_FR.UTF-8", "", "en_US.UTF-8"}, "nl"},
      // LANGUAGE's list before the locale: its first entry with a catalogue.
      {{}, {"en", "", "", "nl_NL.UTF-8"}, "en"},
      {{}, {"fr:en_GB:nl", "", "", "nl_NL.UTF-8"}, "en"},
      {{}, {"nl:en", "", "", "en_US.UTF-8"}, "nl"},
      {{}, {":fr::en:", "", "", "de_DE.UTF-8"}, "en"},
      {{}, {"fr:de", "", "", "en_US.UTF-8"}, "en"},
      {{}, {"fr", "", "", "fr_FR.UTF-8"}, "nl"},
      // ... but only where the locale is not the plain one.
      {{}, {"en", "", "", "C"}, "nl"},
      {{}, {"en", "", "", ""}, "nl"},
      {{}, {"en", "POSIX", "", "nl_NL.UTF-8"}, "nl"},
  };
  for (const Case& c : cases) {
    const std::string what = "case " + std::to_string(&c - cases);
    std::optional<Language> option;
    if (c.option) {
      option = languageWithCode(*c.option);
      ASSERT_TRUE(option) << what;
    }
    EXPECT_EQ(languageCode(chooseLanguage(option, c.locale)), c.chosen) << what;
  }
}

TEST(LanguageChoice, LocaleNamesAndLanguageTags) {
  struct Case {
    std::string_view name;
    std::optional<std::string_view> language;
  };
  const Case cases[] = {
      {"en", "en"},    {"EN", "en"},    {"en-GB", "en"}, {"en_GB.UTF-8", "en"},
      {"nl", "nl"},    {"nl-BE", "nl"}, {"C", {}},       {"POSIX", {}},
      {"C.UTF-8", {}}, {"fr-FR", {}},   {"english", {}}, {"", {}},
      {"-en", {}},     {"e", {}},
  };
  for (const Case& c : cases) {
    const auto language = languageOfLocale(c.name);
    ASSERT_EQ(language.has_value(), c.language.has_value()) << c.name;
    if (language) {
      EXPECT_EQ(languageCode(*language), *c.language) << c.name;
    }
  }
}

TEST(LanguageChoice, ABrowserListTakesItsFirstLanguageWithACatalogue) {
  const std::vector<std::string_view> french = {"fr-FR", "fr", "de"};
  const std::vector<std::string_view> frenchThenEnglish = {"fr-FR", "en-US", "nl"};
  const std::vector<std::string_view> flemishFirst = {"nl-BE", "en"};
  EXPECT_EQ(firstLanguageWithCatalogue(french), std::nullopt);
  EXPECT_EQ(firstLanguageWithCatalogue({}), std::nullopt);
  EXPECT_EQ(firstLanguageWithCatalogue(frenchThenEnglish), english());
  EXPECT_EQ(firstLanguageWithCatalogue(flemishFirst), kDutch);
}

TEST(LanguageChoice, CodesNameTheLanguagesExactly) {
  EXPECT_GE(languageCount(), 2);
  EXPECT_EQ(languageWithCode("nl"), kDutch);
  EXPECT_EQ(languageCode(kDutch), "nl");
  EXPECT_EQ(languageCode(english()), "en");
  EXPECT_NE(english(), kDutch);
  for (const std::string_view code : {"EN", "en_US", "fr", "", "C"}) {
    EXPECT_EQ(languageWithCode(code), std::nullopt) << code;
  }
}

}  // namespace
}  // namespace torvak
