#pragma once

#include <optional>
#include <string_view>

namespace torvak {

// Dutch, the game's own language, or one of the catalogues that the build compiled in from the
// PO files, in the order po/LINGUAS lists them.
struct Language {
  int index = 0;
  friend constexpr bool operator==(Language, Language) = default;
};

inline constexpr Language kDutch{};

// Dutch and every catalogue.
int languageCount();
// "nl", "en", ...
std::string_view languageCode(Language language);
// The language with exactly this code, as --lang gives it.
std::optional<Language> languageWithCode(std::string_view code);

}  // namespace torvak
