/*
 * Tests how a marked text becomes what the player sees: translate and keyLetter look it up for a
 * language, and fillPlaceholders puts the values in. The static_asserts at the end test the rules
 * for marks while compiling, so a broken rule stops the build instead of failing a test.
 */
#include "lang/translation.h"

#include <gtest/gtest.h>

namespace torvak {
namespace {

constexpr Message kAbortQuestion = screenText(22, "Spel afbreken? (J/N)");
constexpr Message kYes = screenKey("yes/no question", "J");
constexpr Message kNo = screenKey("yes/no question", "N");

Language english() {
  return *languageWithCode("en");
}

TEST(Translation, DutchIsTheIdItselfAndEnglishComesFromTheCatalogue) {
  constexpr Message kNotCatalogued = screenText(30, "Geen tekst van het spel");
  for (const Message& message : {kAbortQuestion, kNotCatalogued}) {
    const std::string_view dutch = translate(kDutch, message);
    // Comparing addresses shows that Dutch hands back the id's own characters, without a lookup
    // result or a copy in between.
    EXPECT_EQ(dutch.data(), message.id.data());
    EXPECT_EQ(dutch.size(), message.id.size());
  }
  EXPECT_EQ(translate(english(), kAbortQuestion), "Abort game? (Y/N)");
  // A text the catalogue does not know stays Dutch in every language.
  EXPECT_EQ(translate(english(), kNotCatalogued), kNotCatalogued.id);
  // Valid indices end at languageCount() - 1. One past the end and -1 must both fall back to the
  // id rather than read outside the table.
  EXPECT_EQ(translate(Language{languageCount()}, kAbortQuestion), kAbortQuestion.id);
  EXPECT_EQ(translate(Language{-1}, kAbortQuestion), kAbortQuestion.id);
}

TEST(Translation, KeysFollowTheLanguageAndTheirScreen) {
  EXPECT_EQ(keyLetter(kDutch, kYes), 'J');
  EXPECT_EQ(keyLetter(kDutch, kNo), 'N');
  EXPECT_EQ(keyLetter(english(), kYes), 'Y');
  EXPECT_EQ(keyLetter(english(), kNo), 'N');
  // The same letter on another screen is another message.
  EXPECT_EQ(keyLetter(english(), screenKey("another screen", "J")), 'J');
  // The same letter marked as a screen text has no context, so it does not find the translation of
  // the yes/no key.
  EXPECT_EQ(translate(english(), screenText(1, "J")), "J");
}

TEST(Translation, PlaceholdersTakeTheirValuesAsTheyAre) {
  struct Case {
    std::string_view text;
    std::initializer_list<std::string_view> values;
    std::string_view filled;
  };
  // Placeholders go by number, not by order. Filling "{1}{2}" with "{2}" and "x" must give "{2}x";
  // a second pass over the result would give "xx". A placeholder without a value stays as written,
  // a surplus value is ignored, and malformed braces are copied unchanged.
  const Case cases[] = {
      {"Speler {1}", {"3"}, "Speler 3"},
      {"{2} na {1}", {"een", "twee"}, "twee na een"},
      // A value is never read for placeholders, whatever it holds.
      {"{1}{2}", {"{2}", "x"}, "{2}x"},
      {"Naam: {1}.", {"\x82\xFF\x1B[2J"}, "Naam: \x82\xFF\x1B[2J."},
      {"{1} en {2}", {"een"}, "een en {2}"},
      {"{0} {a} {1", {"x"}, "{0} {a} {1"},
      {"Geen", {"x"}, "Geen"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fillPlaceholders(c.text, c.values), c.filled) << c.text;
  }
}

// The compile-time rules of a mark, which the compiler applies to every marked Dutch text.
static_assert(columnsOf("Eén × ▓") == 7);
// Only the text around the placeholders counts: 7 columns for "Speler " and 2 for ", ".
static_assert(scanPlaceholders("Speler {1}, {2}").literalColumns == 9);
static_assert(!scanPlaceholders("Speler {1").wellFormed);
static_assert(!scanPlaceholders("{0}").wellFormed);
static_assert(!scanPlaceholders("a}").wellFormed);
// Fits exactly: 7 columns before the placeholder, 1 for the value and 17 after it make 25.
constexpr Message kNamePrompt = screenText(25, "Speler {1}, wat is Uw naam?", 1);
static_assert(shownColumns(kNamePrompt.id, kNamePrompt) == 25);
static_assert(hasPlaceholdersOf("Player {1}, type your name:", kNamePrompt));
// A translation must use the same placeholders equally often. These three fail by leaving one out,
// repeating it, and adding an unknown one.
static_assert(!hasPlaceholdersOf("Player, type your name:", kNamePrompt));
static_assert(!hasPlaceholdersOf("Player {1} {1}", kNamePrompt));
static_assert(!hasPlaceholdersOf("Player {1} {2}", kNamePrompt));
// DEL counts as a control character along with the codes below the space, whereas the UTF-8 bytes
// of é do not.
static_assert(hasControlCharacters("a\tb") && hasControlCharacters("\x7F"));
static_assert(!hasControlCharacters("Eén"));
static_assert(kYes.kind == MessageKind::ScreenKey && kYes.context == "yes/no question");

}  // namespace
}  // namespace torvak
