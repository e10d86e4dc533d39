/*
 * Holds the rules of the game as four fixed tables of screen lines and prints one of them on
 * request. Each entry carries its own row, so a skipped row number is a blank line on the page.
 * showInstructionPage picks the table through pageLines, turns each Message into the player's
 * language with textOf and prints it. It erases nothing, so the caller has to clear the area
 * before another page goes over it.
 */
#include "help/instruction_pages.h"

#include <optional>
#include <span>

#include "frame/screen_text.h"
#include "frame/translated_text.h"

namespace torvak {
namespace {

// A line of a page: its text from column 19 (up to column 74), and on a page's first lines a
// label from column 6 with " :" after it, the colon in column 17.
struct PageLine {
  // Screen row, from 6 to 20 in these tables. showInstructions clears rows 4 to 21 and puts its
  // bars on 3 and 22, so a line outside that range would hit a bar or stay behind when the page
  // turns.
  int row;
  // Empty on lines that continue a section; then the columns left of the text are not printed at
  // all.
  std::optional<Message> label;
  Message text;
};

// The Dutch text doubles as the key that translate looks up, so changing even one character here
// leaves the line in Dutch until the catalogues carry the new id. The same holds for the other
// three pages.
constexpr PageLine kPage1[] = {
    // TRANSLATORS: the heading of the rule on the number of players.
    {6, screenText(10, "DEELNEMERS"), screenText(56, "1, 2, 3 of 4")},
    // TRANSLATORS: the heading of the game's general rules.
    {8, screenText(10, "ALGEMEEN"), screenText(56, "Een spel bestaat uit 50 beurten.")},
    // TRANSLATORS: the instructions are translated line by line; each line may take 56
    // columns, and a sentence runs on into the next line as in the Dutch.
    {9, {}, screenText(56, "De bedoeling is om in het totaal over deze 50 beurten")},
    {10, {}, screenText(56, "zo veel mogelijk punten bij elkaar te gooien.")},
    {12, {}, screenText(56, "Er wordt gespeeld met 5 dobbelstenen.")},
    {13, {}, screenText(56, "In elke beurt moet door de deelnemer vijfmaal met deze")},
    {14, {}, screenText(56, "dobbelstenen gegooid worden.")},
    {16, {}, screenText(56, "Iedere speler heeft een eigen speelkaart, die in beeld")},
    {17, {}, screenText(56, "verschijnt zodra de speler aan de beurt is.")},
    {18, {}, screenText(56, "Op deze speelkaart komen de getallen 5 t/m 30 voor, het")},
    {19, {}, screenText(56, "aantal ogen dat U in totaal met vijf stenen kunt gooien.")},
};

// These lines put the scoring of decideScore into words: a struck number adds its own value, and a
// total that was already struck adds nothing. Text and rule have to change together.
constexpr PageLine kPage2[] = {
    {6, {}, screenText(56, "Na elke worp wordt het totaal van de stenen bepaald.")},
    {7, {}, screenText(56, "Het getal op de speelkaart, dat met dit totaal")},
    {8, {}, screenText(56, "overeenkomt, wordt weggestreept.")},
    {9, {}, screenText(56, "De speler krijgt net zo veel punten, als hij ogen")},
    {10, {}, screenText(56, "gegooid heeft.")},
    {12, {}, screenText(56, "Als de speler een getal gooit, dat al was gestreept op")},
    {13, {}, screenText(56, "de kaart, dan krijgt hij geen punten.")},
    {15, {}, screenText(56, "Zodra de speler alle getallen op de kaart gehad heeft,")},
    {16, {}, screenText(56, "krijgt hij een nieuwe volle kaart.")},
    {18, {}, screenText(56, "Op de kaart wordt elk getal aangegeven met twee")},
    {19, {}, screenText(56, "sterretjes voor en achter dat getal. Een gestreept")},
    {20, {}, screenText(56, "getal wordt zonder sterretjes aangegeven.")},
};

// The line on row 10 takes exactly 56 columns, 19 to 74; one letter more and screenText stops the
// build. Columns are counted per character, not per byte, so the accented letter on row 12 counts
// once although UTF-8 stores it in two bytes.
constexpr PageLine kPage3[] = {
    {6, {}, screenText(56, "Als de kaart bijna vol is, kan het moeilijk zijn om de")},
    {7, {}, screenText(56, "laatste getallen te gooien.")},
    {9, {}, screenText(56, "Gelukkig is er nog een andere manier om getallen, die")},
    {10, {}, screenText(56, "nog op de kaart staan weg te krijgen, nl. als U met alle")},
    {11, {}, screenText(56, "dobbelstenen hetzelfde aantal ogen gooit.")},
    {12, {}, screenText(56, "Eén van de nog openstaande getallen wordt dan gestreept.")},
    {13, {}, screenText(56, "Welk getal wordt gestreept wordt door loting bepaald.")},
    {15, {}, screenText(56, "Op de lijn onder de dobbelstenen wordt met sterretjes")},
    {16, {}, screenText(56, "aangegeven, hoeveel maal de speler heeft geworpen.")},
    {18, {}, screenText(56, "Op de kaart wordt na elke worp met een bewegende pijl")},
    {19, {}, screenText(56, "aangegeven welk getal geworpen is.")},
};

// The keys named here follow the waits in turn_rules: holding comes after throws 1 to 4 only, and
// the lot has its own wait. The blank at the end of row 8 is part of that line's id, so a
// catalogue entry must have it too.
constexpr PageLine kPage4[] = {
    // TRANSLATORS: the heading of the keys' rules.
    {6, screenText(10, "BEDIENING"), screenText(56, "Gooien gebeurt door op [Enter] te drukken.")},
    {8, {}, screenText(56, "Na de eerste vier worpen kunnen met de toetsen [1] t/m ")},
    {9, {}, screenText(56, "[5] dobbelstenen worden vastgehouden, of juist weer")},
    {10, {}, screenText(56, "worden losgelaten.")},
    {12, {}, screenText(56, "Na vijf gelijken kan met [Enter] een openstaand getal")},
    {13, {}, screenText(56, "geloot worden, dat gestreept wordt.")},
    {15, {}, screenText(56, "Het spel kan worden gestopt door op [Escape] te drukken.")},
    {17, {}, screenText(56, "Wij wensen U veel plezier met TORVAK.")},
};

// The spans point into constexpr tables that live as long as the program, so they stay valid after
// the return. A page outside 1 to 4 gives an empty span, and nothing is printed.
std::span<const PageLine> pageLines(int page) {
  switch (page) {
    case 1:
      return kPage1;
    case 2:
      return kPage2;
    case 3:
      return kPage3;
    case 4:
      return kPage4;
    default:
      return {};
  }
}

}  // namespace

void showInstructionPage(Program& program, int page) {
  Console& console = program.console;
  for (const PageLine& line : pageLines(page)) {
    if (line.label) {
      // The label is padded to 10 columns before the colon is added: a ten-letter label fills
      // columns 6 to 15 and an eight-letter one gets two blanks, so the colon lands in column 17
      // in every language.
      console.printAt(line.row, 6, leftInField(textOf(program, *line.label), 10) + " :");
    }
    console.printAt(line.row, 19, textOf(program, line.text));
  }
}

}  // namespace torvak
