#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "lang/language.h"
#include "lang/message.h"

namespace torvak {

// The text of `message` in `language`, UTF-8 like the id. Dutch gives the id itself, as does a
// text the catalogue has no translation for.
std::string_view translate(Language language, const Message& message);

// The capital letter of a key marked with screenKey in `language`.
char keyLetter(Language language, const Message& key);

// `text` with {1}, {2}, ... replaced by values[0], values[1], ...; the values are put in as they
// are (bytes of any kind, never read for placeholders). A placeholder without a value stays.
std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace torvak
