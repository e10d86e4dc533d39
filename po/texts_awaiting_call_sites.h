#pragma once

#include "lang/message.h"

// Every text the game shows today, marked as it stands on the screen, for the call sites that
// do not carry their own mark yet. A text moves to its call site with the same mark and leaves
// this list; the list goes when it is empty.
namespace torvak {

inline constexpr Message kTextsAwaitingCallSites[] = {
    // frame/message_boxes.cpp: centred in the abort box (11, 27), inside 24 columns.
    screenText(22, "Spel afbreken? (J/N)"),
    // TRANSLATORS: the answer "yes" to a question; the question names it, as in "(J/N)".
    screenKey("yes/no question", "J"),
    // TRANSLATORS: the answer "no" to a question; the question names it, as in "(J/N)".
    screenKey("yes/no question", "N"),
    // frame/message_boxes.cpp: centred in the disk-error box (12, 26), inside 27 columns.
    screenText(25, "Bestand niet gevonden"),
    // TRANSLATORS: the disk is write-protected.
    screenText(25, "Disk schrijfbeveiligd"),
    screenText(25, "Disk fout"),
    screenText(25, "(Druk op een toets)"),
    // frame/title_screen.cpp: the footer (24, 28), a blank before and after it.
    screenText(50, "Dobbelspel voor 1 tot 4 spelers"),

    // app/main_loop.cpp: the main menu, (14..17, 31); the choice centred on row 20.
    screenText(44, "1. Torvak spelen"),
    screenText(44, "2. Instrukties"),
    screenText(44, "3. Hoogste scores"),
    screenText(44, "9. Einde programma"),
    screenText(69, "Kies een mogelijkheid"),

    // game/players.cpp: the player count (14..17, 35) and its question (20, 30).
    screenText(40, "1. 1 SPELER"),
    screenText(40, "2. 2 SPELERS"),
    screenText(40, "3. 3 SPELERS"),
    screenText(40, "4. 4 SPELERS"),
    screenText(45, "Kies het aantal spelers"),
    // TRANSLATORS: at (13, 20); the name is typed from column 46 on, so the question ends by
    // column 44.
    screenText(25, "Speler {1}, wat is Uw naam?", 1),
    // TRANSLATORS: the name of a player who typed none; a name has at most 15 characters.
    screenText(15, "Speler {1}", 1),

    // game/score_card.cpp: the label of the turn box (2, 52), the turn's number at (2, 57).
    screenText(5, "Beurt"),
    // game/dice.cpp, game/holding.cpp, game/lot.cpp: the side panel (row, 57).
    screenText(18, "[Enter] = Gooien"),
    // TRANSLATORS: the keys 1 to 5 hold a die or let it go.
    screenText(18, "[1]-[5] = Vast"),
    screenText(18, "[Enter] = Loten"),
    // TRANSLATORS: the label under a die that is held, centred in the 11 columns under it.
    screenText(9, "Vast"),
    // game/driver.cpp: centred in the side panel (13, 54..74); game/result.cpp and
    // scores/high_score_display.cpp: centred in the frame (21, 5..75).
    screenText(21, "Druk op een toets"),
    // game/result.cpp: centred in the frame (12, 5..75).
    screenText(69, "UITSLAG"),
    // scores/high_score_display.cpp: centred in the frame (12, 5..75).
    screenText(69, "HOOGSTE SCORES"),

    // savegame/resume_question.cpp: centred in the box (11, 21), inside 36 columns.
    screenText(34, "Opgeslagen spel hervatten? (J/N)"),

    // help/instructions.cpp: the heading bar (3, 6) and the key bar (22, 6), (22, 26), (22, 51).
    screenText(69, "INSTRUKTIES TORVAK"),
    screenText(19, "[Esc] Hoofdmenu"),
    screenText(24, "[PgUp] Vorige pagina"),
    screenText(24, "[PgDn] Volgende pagina"),
    // help/instruction_pages.cpp: a label at column 6, " :" after it up to column 17, its text
    // from column 19 like every other line of the pages (19..74).
    // TRANSLATORS: the heading of the rule on the number of players.
    screenText(10, "DEELNEMERS"),
    screenText(56, "1, 2, 3 of 4"),
    // TRANSLATORS: the heading of the game's general rules.
    screenText(10, "ALGEMEEN"),
    screenText(56, "Een spel bestaat uit 50 beurten."),
    // TRANSLATORS: the instructions are translated line by line; each line may take 56
    // columns, and a sentence runs on into the next line as in the Dutch.
    screenText(56, "De bedoeling is om in het totaal over deze 50 beurten"),
    screenText(56, "zo veel mogelijk punten bij elkaar te gooien."),
    screenText(56, "Er wordt gespeeld met 5 dobbelstenen."),
    screenText(56, "In elke beurt moet door de deelnemer vijfmaal met deze"),
    screenText(56, "dobbelstenen gegooid worden."),
    screenText(56, "Iedere speler heeft een eigen speelkaart, die in beeld"),
    screenText(56, "verschijnt zodra de speler aan de beurt is."),
    screenText(56, "Op deze speelkaart komen de getallen 5 t/m 30 voor, het"),
    screenText(56, "aantal ogen dat U in totaal met vijf stenen kunt gooien."),
    screenText(56, "Na elke worp wordt het totaal van de stenen bepaald."),
    screenText(56, "Het getal op de speelkaart, dat met dit totaal"),
    screenText(56, "overeenkomt, wordt weggestreept."),
    screenText(56, "De speler krijgt net zo veel punten, als hij ogen"),
    screenText(56, "gegooid heeft."),
    screenText(56, "Als de speler een getal gooit, dat al was gestreept op"),
    screenText(56, "de kaart, dan krijgt hij geen punten."),
    screenText(56, "Zodra de speler alle getallen op de kaart gehad heeft,"),
    screenText(56, "krijgt hij een nieuwe volle kaart."),
    screenText(56, "Op de kaart wordt elk getal aangegeven met twee"),
    screenText(56, "sterretjes voor en achter dat getal. Een gestreept"),
    screenText(56, "getal wordt zonder sterretjes aangegeven."),
    screenText(56, "Als de kaart bijna vol is, kan het moeilijk zijn om de"),
    screenText(56, "laatste getallen te gooien."),
    screenText(56, "Gelukkig is er nog een andere manier om getallen, die"),
    screenText(56, "nog op de kaart staan weg te krijgen, nl. als U met alle"),
    screenText(56, "dobbelstenen hetzelfde aantal ogen gooit."),
    screenText(56, "Eén van de nog openstaande getallen wordt dan gestreept."),
    screenText(56, "Welk getal wordt gestreept wordt door loting bepaald."),
    screenText(56, "Op de lijn onder de dobbelstenen wordt met sterretjes"),
    screenText(56, "aangegeven, hoeveel maal de speler heeft geworpen."),
    screenText(56, "Op de kaart wordt na elke worp met een bewegende pijl"),
    screenText(56, "aangegeven welk getal geworpen is."),
    // TRANSLATORS: the heading of the keys' rules.
    screenText(10, "BEDIENING"),
    screenText(56, "Gooien gebeurt door op [Enter] te drukken."),
    screenText(56, "Na de eerste vier worpen kunnen met de toetsen [1] t/m "),
    screenText(56, "[5] dobbelstenen worden vastgehouden, of juist weer"),
    screenText(56, "worden losgelaten."),
    screenText(56, "Na vijf gelijken kan met [Enter] een openstaand getal"),
    screenText(56, "geloot worden, dat gestreept wordt."),
    screenText(56, "Het spel kan worden gestopt door op [Escape] te drukken."),
    screenText(56, "Wij wensen U veel plezier met TORVAK."),

    // console/terminal/terminal_front_end.cpp: shown, wrapped and centred, by a terminal
    // smaller than the screen.
    outsideText(80, "Het venster is te klein voor TORVAK: maak het minstens 80 × 25 tekens groot."),
};

}  // namespace torvak
