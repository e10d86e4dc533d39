/*
 * Finds the text to show for a Message and fills in its values. translate looks the Dutch id up in
 * the compiled catalogues and falls back to that id whenever no translation is found, so a gap
 * shows Dutch instead of nothing. keyLetter builds on it for answer keys, while fillPlaceholders
 * works on any text it is given.
 */
#include "lang/translation.h"

#include <algorithm>
#include <tuple>

#include "lang/catalogue_table.h"

namespace torvak {
namespace {

const CatalogueEntry* findEntry(std::string_view context, std::string_view id) {
  const auto entries = catalogueEntries();
  const auto key = std::tie(context, id);
  // A binary search, which works only while the entries are sorted by context and then id. It
  // stops at the first entry not below the key, which may be a different one, hence the equality
  // test after it.
  const auto found = std::lower_bound(entries.begin(), entries.end(), key,
                                      [](const CatalogueEntry& entry, const auto& k) {
                                        return std::tie(entry.context, entry.id) < k;
                                      });
  if (found == entries.end() || std::tie(found->context, found->id) != key) return nullptr;
  return &*found;
}

}  // namespace

std::string_view translate(Language language, const Message& message) {
  if (language.index <= 0 || language.index >= languageCount()) return message.id;
  const CatalogueEntry* entry = findEntry(message.context, message.id);
  if (entry == nullptr) return message.id;
  // Dutch is language 0 and has no column, so language 1 reads translations[0].
  const std::string_view text = entry->translations[language.index - 1];
  return text.empty() ? message.id : text;
}

char keyLetter(Language language, const Message& key) {
  const std::string_view letter = translate(language, key);
  return letter.empty() ? '\0' : letter[0];
}

std::string fillPlaceholders(std::string_view text,
                             std::initializer_list<std::string_view> values) {
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
        text[i + 2] == '}') {
      const auto number = static_cast<std::size_t>(text[i + 1] - '1');
      // {1} takes the first value. With two values a {3} stays in the text as written, and braces
      // inside a value are copied without being filled in turn.
      if (number < values.size()) {
        filled += values.begin()[number];
        i += 2;
        continue;
      }
    }
    filled += text[i];
  }
  return filled;
}

}  // namespace torvak
