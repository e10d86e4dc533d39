#include "help/instruction_pages.h"

#include <span>
#include <string_view>

#include "console/cp437.h"

namespace torvak {
namespace {

struct PageLine {
  int row;
  int column;
  std::string_view text;  // UTF-8 in the source, CP437 on screen
};

constexpr PageLine kPage1[] = {
    {6, 6, "DEELNEMERS : 1, 2, 3 of 4"},
    {8, 6, "ALGEMEEN   : Een spel bestaat uit 50 beurten."},
    {9, 19, "De bedoeling is om in het totaal over deze 50 beurten"},
    {10, 19, "zo veel mogelijk punten bij elkaar te gooien."},
    {12, 19, "Er wordt gespeeld met 5 dobbelstenen."},
    {13, 19, "In elke beurt moet door de deelnemer vijfmaal met deze"},
    {14, 19, "dobbelstenen gegooid worden."},
    {16, 19, "Iedere speler heeft een eigen speelkaart, die in beeld"},
    {17, 19, "verschijnt zodra de speler aan de beurt is."},
    {18, 19, "Op deze speelkaart komen de getallen 5 t/m 30 voor, het"},
    {19, 19, "aantal ogen dat U in totaal met vijf stenen kunt gooien."},
};

constexpr PageLine kPage2[] = {
    {6, 19, "Na elke worp wordt het totaal van de stenen bepaald."},
    {7, 19, "Het getal op de speelkaart, dat met dit totaal"},
    {8, 19, "overeenkomt, wordt weggestreept."},
    {9, 19, "De speler krijgt net zo veel punten, als hij ogen"},
    {10, 19, "gegooid heeft."},
    {12, 19, "Als de speler een getal gooit, dat al was gestreept op"},
    {13, 19, "de kaart, dan krijgt hij geen punten."},
    {15, 19, "Zodra de speler alle getallen op de kaart gehad heeft,"},
    {16, 19, "krijgt hij een nieuwe volle kaart."},
    {18, 19, "Op de kaart wordt elk getal aangegeven met twee"},
    {19, 19, "sterretjes voor en achter dat getal. Een gestreept"},
    {20, 19, "getal wordt zonder sterretjes aangegeven."},
};

constexpr PageLine kPage3[] = {
    {6, 19, "Als de kaart bijna vol is, kan het moeilijk zijn om de"},
    {7, 19, "laatste getallen te gooien."},
    {9, 19, "Gelukkig is er nog een andere manier om getallen, die"},
    {10, 19, "nog op de kaart staan weg te krijgen, nl. als U met alle"},
    {11, 19, "dobbelstenen hetzelfde aantal ogen gooit."},
    {12, 19, "Eén van de nog openstaande getallen wordt dan gestreept."},
    {13, 19, "Welk getal wordt gestreept wordt door loting bepaald."},
    {15, 19, "Op de lijn onder de dobbelstenen wordt met sterretjes"},
    {16, 19, "aangegeven, hoeveel maal de speler heeft geworpen."},
    {18, 19, "Op de kaart wordt na elke worp met een bewegende pijl"},
    {19, 19, "aangegeven welk getal geworpen is."},
};

constexpr PageLine kPage4[] = {
    {6, 6, "BEDIENING  : Gooien gebeurt door op [Enter] te drukken."},
    {8, 19, "Na de eerste vier worpen kunnen met de toetsen [1] t/m "},
    {9, 19, "[5] dobbelstenen worden vastgehouden, of juist weer"},
    {10, 19, "worden losgelaten."},
    {12, 19, "Na vijf gelijken kan met [Enter] een openstaand getal"},
    {13, 19, "geloot worden, dat gestreept wordt."},
    {15, 19, "Het spel kan worden gestopt door op [Escape] te drukken."},
    {17, 19, "Wij wensen U veel plezier met TORVAK."},
};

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
  for (const PageLine& line : pageLines(page)) {
    program.console.printAt(line.row, line.column, cp437(line.text));
  }
}

}  // namespace torvak
