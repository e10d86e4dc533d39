/*
 * Numbers the languages with Dutch as 0 and catalogue n as n + 1, so Dutch needs no catalogue.
 */
#include "lang/language.h"

#include "lang/catalogue_table.h"

namespace torvak {

int languageCount() {
  return 1 + static_cast<int>(catalogueLanguageCodes().size());
}

std::string_view languageCode(Language language) {
  if (language.index <= 0 || language.index >= languageCount()) return "nl";
  return catalogueLanguageCodes()[static_cast<std::size_t>(language.index - 1)];
}

std::optional<Language> languageWithCode(std::string_view code) {
  // Starts at 0, so "nl" is found too; the comparison is exact, and "EN" finds nothing.
  for (int index = 0; index < languageCount(); ++index) {
    if (languageCode(Language{index}) == code) return Language{index};
  }
  return std::nullopt;
}

}  // namespace torvak
