/*
 * Compares the catalogue built into the program with two other sources: en.po, read by the tests'
 * own reader, and the list of all marked texts. Each comparison looks up every item of the source
 * in the catalogue and then compares the counts, so that surplus catalogue entries show up too. A
 * separate test checks the order by context and id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "all_marked_texts.h"
#include "console/cp437.h"
#include "lang/catalogue_table.h"
#include "lang/po_reader.h"
#include "lang/translation.h"

namespace torvak {
namespace {

Language english() {
  return *languageWithCode("en");
}

// A text of the browser page around the game: the page has its own catalogue.
bool isPageText(const test::PoEntry& entry) {
  // all_of is true for an empty list, so an entry without places has to be ruled out first. One
  // script among other files is not enough: a text shared with the game stays a game text.
  return !entry.places.empty() &&
         std::all_of(entry.places.begin(), entry.places.end(),
                     [](const std::string& place) { return place.ends_with(".js"); });
}

Message messageFor(const test::PoEntry& entry) {
  Message message;
  // A context marks a key, such as the J of a yes/no question; a text without one is a screen
  // text.
  message.kind = entry.context.empty() ? MessageKind::ScreenText : MessageKind::ScreenKey;
  message.context = entry.context;
  message.id = entry.id;
  return message;
}

TEST(Catalogue, EveryEnglishEntryIsLookedUpAsThePoFileHasIt) {
  auto entries = test::readPoFile(TORVAK_PO_DIR "/en.po");
  // Must come before the count at the end, as the program's catalogue holds no texts that belong
  // to the page alone.
  std::erase_if(entries, isPageText);
  ASSERT_FALSE(entries.empty());
  for (const test::PoEntry& entry : entries) {
    ASSERT_FALSE(entry.fuzzy) << entry.id;
    ASSERT_FALSE(entry.text.empty()) << entry.id;
    EXPECT_EQ(translate(english(), messageFor(entry)), entry.text) << entry.id;
    EXPECT_EQ(translate(kDutch, messageFor(entry)), entry.id);
  }
  // The loop goes from en.po to the catalogue; the count covers the other direction.
  EXPECT_EQ(entries.size(), catalogueEntries().size());
}

TEST(Catalogue, EntriesAreSortedAndUniqueForTheLookup) {
  const auto entries = catalogueEntries();
  const auto before = [](const CatalogueEntry& a, const CatalogueEntry& b) {
    return std::tie(a.context, a.id) < std::tie(b.context, b.id);
  };
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), before));
  // is_sorted accepts equal neighbours. This finds a neighbour that is not strictly greater, which
  // in a sorted list is a duplicate.
  EXPECT_EQ(std::adjacent_find(entries.begin(), entries.end(),
                               [&](const auto& a, const auto& b) { return !before(a, b); }),
            entries.end());
}

// The build's checks again, through the program's own width and placeholder rules and its code
// page 437 table: every text the game shows fits its field in English.
TEST(Catalogue, EveryGameTextHasAnEnglishTextThatFitsItsField) {
  // A set, because the same context and id may be marked more than once. Each mark is still
  // checked against its own width below.
  std::set<std::tuple<std::string_view, std::string_view>> marked;
  for (const Message& message : kAllMarkedTexts) {
    marked.emplace(message.context, message.id);
    const auto entries = catalogueEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
      return e.context == message.context && e.id == message.id;
    });
    // Has to stop the test, since entry is dereferenced next.
    ASSERT_NE(entry, entries.end()) << message.id;
    // Dutch has no slot in translations, its texts being the ids, so a language's slot is one
    // below its index.
    EXPECT_FALSE(entry->translations[english().index - 1].empty()) << message.id;
    const std::string_view text = translate(english(), message);
    EXPECT_LE(shownColumns(text, message), message.width) << text;
    EXPECT_TRUE(hasPlaceholdersOf(text, message)) << text;
    EXPECT_FALSE(hasControlCharacters(text)) << text;
    if (message.kind != MessageKind::OutsideText) {
      // A character that code page 437 lacks would not survive the way there and back.
      EXPECT_EQ(cp437ToUtf8(cp437(text)), text) << text;
      EXPECT_EQ(cp437ToUtf8(cp437(message.id)), message.id) << message.id;
    }
  }
  EXPECT_EQ(marked.size(), catalogueEntries().size());
}

}  // namespace
}  // namespace torvak
