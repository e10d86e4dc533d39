/*
 * Walks through the four instruction pages behind menu choice 2 and checks their text, the frame
 * around them and the keys they take. A page is recognised by one line of its own, which showsPage
 * looks up in a table. Each separate press call lets a page finish drawing before the next key;
 * keys handed over in one call arrive together, and those behind a page turn are dropped.
 */
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "frame/screen_text.h"
#include "support/scenario.h"

namespace torvak::testing {
namespace {

struct PageStart {
  int row;
  int column;
  std::string text;
};

// Indexed by page number, so entry 0 is an empty filler and a page must be 1 to 4.
const PageStart kFirstLines[] = {
    {},
    {6, 6, "DEELNEMERS : 1, 2, 3 of 4"},
    {6, 19, "Na elke worp wordt het totaal van de stenen bepaald."},
    {6, 19, "Als de kaart bijna vol is, kan het moeilijk zijn om de"},
    {6, 6, "BEDIENING  : Gooien gebeurt door op [Enter] te drukken."},
};

bool showsPage(const Scenario& s, int page) {
  const PageStart& line = kFirstLines[page];
  // The width is counted in CP437 bytes, one per screen column; a UTF-8 length would be too large
  // for a text with an é.
  return s.text(line.row, line.column, static_cast<int>(cp437(line.text).size())) == line.text;
}

TEST(Instructions, FirstPageInsideTheFrameWithHeadingAndKeyBars) {
  Scenario s;
  s.type("2");
  EXPECT_TRUE(showsPage(s, 1));
  EXPECT_EQ(s.text(8, 6, 45), "ALGEMEEN   : Een spel bestaat uit 50 beurten.");
  EXPECT_EQ(s.text(19, 19, 56), "aantal ogen dat U in totaal met vijf stenen kunt gooien.");
  EXPECT_EQ(s.text(3, 5, 71), " INSTRUKTIES TORVAK" + spaces(52));
  EXPECT_EQ(s.text(22, 5, 71),
            " [Esc] Hoofdmenu     [PgUp] Vorige pagina     [PgDn] Volgende pagina   ");
  EXPECT_EQ(s.attribute(3, 5), 0x3F);  // colour style 3
  EXPECT_EQ(s.attribute(22, 75), 0x3F);
  EXPECT_EQ(s.attribute(6, 6), 0x4F);                          // colour style 1
  EXPECT_EQ(s.text(2, 1, 4) + s.text(23, 76, 4), "░░░╔╝░░░");  // the screen frame around it
  EXPECT_EQ(s.text(5, 12, 10), spaces(10));                    // no banner behind the pages
  EXPECT_FALSE(s.screen().cursorVisible);
}

TEST(Instructions, PageKeysTurnPagesAndBlankTheTextArea) {
  Scenario s;
  s.type("2");
  s.press(kPageDown);
  EXPECT_TRUE(showsPage(s, 2));
  EXPECT_EQ(s.text(8, 5, 14), spaces(14));  // page 1's label is gone
  EXPECT_EQ(s.text(20, 19, 41), "getal wordt zonder sterretjes aangegeven.");
  s.press(kPageDown);
  EXPECT_TRUE(showsPage(s, 3));
  // Page 2 has text in row 20 and page 3 has none, so leftovers would show here.
  EXPECT_EQ(s.text(20, 5, 71), spaces(71));
  EXPECT_EQ(s.character(12, 20), 130);  // é
  EXPECT_EQ(s.text(12, 19, 56), "Eén van de nog openstaande getallen wordt dan gestreept.");
  s.press(kPageDown);
  EXPECT_TRUE(showsPage(s, 4));
  EXPECT_EQ(s.text(8, 19, 56), "Na de eerste vier worpen kunnen met de toetsen [1] t/m  ");
  EXPECT_EQ(s.text(17, 19, 37), "Wij wensen U veel plezier met TORVAK.");
  s.press(kPageUp);
  EXPECT_TRUE(showsPage(s, 3));
  EXPECT_EQ(s.text(3, 6, 18), "INSTRUKTIES TORVAK");
  EXPECT_EQ(beepsIn(s.tones()), 0);
}

TEST(Instructions, EveryRefusedKeyBeepsOnceAndTheEndsOfTheBookStay) {
  Scenario s;
  s.type("2");
  const TextScreen page1 = s.screen();
  s.press(kPageUp);
  EXPECT_EQ(beepsIn(s.tones()), 1);
  EXPECT_TRUE(s.screen().sameImage(page1));
  s.type("a1 ");
  // These can go in one call because a refused key draws no page, so nothing empties the keys
  // behind it.
  s.press({kEnter, kUp, kDown, kLeft, kRight, kHome, kF1, kBackspace});
  // One from PgUp, three from the typed characters and eight from the list make 12.
  EXPECT_EQ(beepsIn(s.tones()), 12);
  EXPECT_TRUE(s.screen().sameImage(page1));

  s.press(kPageDown).press(kPageDown).press(kPageDown);
  s.clearTones();
  s.press(kPageDown);
  EXPECT_EQ(beepsIn(s.tones()), 1);
  EXPECT_TRUE(showsPage(s, 4));
}

TEST(Instructions, KeysTypedWhileAPageIsDrawnNeverTurnAPage) {
  Scenario s;
  s.type("2");
  // The first turns the page; the other two come while page 2 is drawn and are dropped without a
  // beep.
  s.press({kPageDown, kPageDown, kPageDown});
  EXPECT_TRUE(showsPage(s, 2));
  EXPECT_EQ(beepsIn(s.tones()), 0);
}

TEST(Instructions, EscapeGoesBackToTheTitleScreenAndMenuFromAnyPage) {
  for (int page = 1; page <= 4; ++page) {
    Scenario s;
    s.type("2");
    for (int i = 1; i < page; ++i) s.press(kPageDown);
    s.press(kEsc);
    EXPECT_EQ(s.character(5, 12), 178) << "page " << page;  // the banner is back
    EXPECT_EQ(s.text(14, 31, 16), "1. Torvak spelen") << "page " << page;
    EXPECT_EQ(s.text(3, 5, 71), spaces(71)) << "page " << page;
    // Leaving with 9 shows that the menu takes keys again, not just that it is drawn.
    s.type("9");
    EXPECT_TRUE(s.finished()) << "page " << page;
  }
}

}  // namespace
}  // namespace torvak::testing
