// Every screen of the game in English beside the same screen in Dutch: the boxes, panels and
// colours stand where they stand in Dutch, and the texts stay inside their fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/message_boxes.h"
#include "frame/title_screen.h"
#include "game/result.h"
#include "lang/message.h"
#include "scenarios/language_layout.h"
#include "scenarios/resume_scenario.h"
#include "scores/high_score_codec.h"
#include "support/direct_program.h"

namespace torvak::testing {
namespace {

// A text of the English screen, exactly as it must stand.
struct Shown {
  int row;
  int column;
  std::string text;  // UTF-8
};

// One screen to compare. The show function plays a fresh program in the given language up to that
// screen and returns the image by value, since the program is gone by then; it has to take the
// same steps in both languages. The fields say where texts may differ. The English texts may be
// empty, and then only the layout and the presence of some difference are checked.
struct ScreenCase {
  const char* name;
  std::function<TextScreen(Language)> show;
  std::vector<Field> fields;
  std::vector<Shown> english;
};

// The seed stays at its default in both languages: the dice lie outside the fields, so they must
// fall the same.
ScenarioOptions inLanguage(Language language, std::filesystem::path folder = {}) {
  ScenarioOptions options;
  options.language = language;
  options.dataDirectory = std::move(folder);
  return options;
}

// The side panel's rows, the hold labels under the dice and the turn box's label.
std::vector<Field> gameFields() {
  // The label takes columns 52 to 56; the turn number in 57 to 59 stays outside, so it must be the
  // same in both languages.
  std::vector<Field> fields = {{2, 52, 56}};
  for (int row = 11; row <= 15; ++row) fields.push_back({row, 54, 74});
  for (int column = 5; column <= 65; column += 15) fields.push_back({18, column, column + 10});
  return fields;
}

std::vector<Field> withFooter(std::vector<Field> fields) {
  fields.push_back(kFooter);
  return fields;
}

// Ann and Bob at Ann's first hold, dice 1 and 3 held.
TextScreen atHold(Language language) {
  Scenario s(inLanguage(language));
  startGame(s, {"Ann", "Bob"});
  // Rigged before the Enter that throws. With five different dice the turn takes its ordinary
  // course, and the next wait accepts hold keys.
  rigNextThrow(s, {1, 2, 3, 4, 6});
  s.press(kEnter);
  s.type("13");
  return s.screen();
}

// A table of six entries, two of them tied, read from the file.
TextScreen highScoreTable(Language language) {
  // Declared before the scenario, so the folder outlives the program that reads it.
  TemporaryDirectory folder;
  HighScoreTable table;
  const char* names[] = {"", "Ann", "Bob", "Carla", "Dirk", "Eva", "Frits"};
  const int scores[] = {0, 7100, 6900, 6900, 6500, 455, 0};
  for (int k = 1; k <= kHighScoreEntries; ++k) {
    table.names[k] = names[k];
    table.values[k] = scores[k];
  }
  const HighScoreBytes bytes = encodeHighScores(table);
  // Written before key 3 is pressed, or the not-found box would come instead of the table.
  putFile(folder.path() / "TORVAK.HS", {bytes.begin(), bytes.end()});
  Scenario s(inLanguage(language, folder.path()));
  s.type("3");
  return s.screen();
}

// Three players, two of them tied, on the result screen.
TextScreen resultWithTies(Language language) {
  // Calls the result screen directly with made-up scores, which saves playing 50 turns and lets
  // Ann and Carla tie at 6300 behind Bob's 6900.
  DirectProgram d({.language = language});
  d.game.playerCount = 3;
  const char* names[] = {"", "Ann", "Bob", "Carla"};
  const int scores[] = {0, 6300, 6900, 6300};
  for (int p = 1; p <= 3; ++p) {
    d.game.playerNames[p] = names[p];
    d.game.playerScore[p] = scores[p];
  }
  d.run([&](Program& program) { showFinalResult(program, d.game); });
  return d.screen();
}

TextScreen diskError(Language language, int fileError) {
  DirectProgram d({.titleScreen = true, .language = language});
  // Must be set before the run, since showDiskError is handed nothing but the program. The cases
  // below expect the write-protected text for 70 and the general one for 57.
  d.program.frame.fileError = fileError;
  d.run([](Program& program) { showDiskError(program); });
  return d.screen();
}

TextScreen instructionPage(Language language, int page) {
  Scenario s(inLanguage(language));
  s.type("2");
  for (int i = 1; i < page; ++i) s.press(kPageDown);
  return s.screen();
}

std::vector<ScreenCase> screenCases() {
  // The prompt's field spans the row because the prompt is centred: 26 + 16 + 27 = 69 columns, 6
  // to 74, put the English one at column 32, where the Dutch one starts at 30.
  const std::vector<Field> menuFields = {kFooter,      {14, 31, 74}, {15, 31, 74},
                                         {16, 31, 74}, {17, 31, 74}, {20, 6, 74}};
  const std::vector<Field> countFields = {kFooter,      {14, 35, 74}, {15, 35, 74},
                                          {16, 35, 74}, {17, 35, 74}, {20, 30, 74}};
  // The questions end by column 44; the default name stands in the name's own field.
  const std::vector<Field> nameFields = {
      kFooter, {13, 20, 44}, {15, 20, 44}, {15, 46, 60}, {17, 20, 44}};
  // Only the heading and the closing line may differ; the names and scores between them must be
  // the same.
  const std::vector<Field> centredTexts = {kFooter, {12, 6, 74}, {21, 6, 74}};
  // Columns 25 and 50 of the key bar belong to no field, so no key's text may run on into the
  // next.
  std::vector<Field> instructionFields = {{3, 6, 74}, {22, 6, 24}, {22, 26, 49}, {22, 51, 74}};
  for (int row = 4; row <= 21; ++row) instructionFields.push_back({row, 6, 74});
  // The box's borders stand at columns 27 and 52, outside the field, so a translation cannot
  // change its width.
  const std::vector<Field> abortBox = {{13, 28, 51}};
  const std::vector<Field> diskErrorBox = {kFooter, {14, 27, 53}, {16, 27, 53}};
  std::vector<Field> gameWithAbortBox = gameFields();
  gameWithAbortBox.insert(gameWithAbortBox.end(), abortBox.begin(), abortBox.end());
  std::vector<Field> menuWithResumeBox = menuFields;
  menuWithResumeBox.push_back({13, 22, 57});

  return {
      {"main menu",
       [](Language language) { return Scenario(inLanguage(language)).screen(); },
       menuFields,
       {{14, 31, "1. Play Torvak"},
        {17, 31, "9. Quit"},
        {20, 6, std::string(26, ' ') + "Choose an option" + std::string(27, ' ')},
        {24, 26, "░ Dice game for 1 to 4 players ░"}}},
      {"player count",
       [](Language language) {
         Scenario s(inLanguage(language));
         s.type("1");
         return s.screen();
       },
       countFields,
       {{14, 35, "1. 1 PLAYER "}, {20, 30, "Choose the number of players"}}},
      {"names, the second one left empty",
       [](Language language) {
         Scenario s(inLanguage(language));
         // Of three players Ann types a name, the second gives a bare Enter and gets the default
         // name, and the third question is left open.
         s.type("1").type("3").type("Ann").press(kEnter).press(kEnter);
         return s.screen();
       },
       nameFields,
       {{13, 20, "Player 1, type your name: Ann"},
        {15, 20, "Player 2, type your name: Player 2"},
        {17, 20, "Player 3, type your name: "}}},
      {"game, first throw",
       [](Language language) {
         Scenario s(inLanguage(language));
         startGame(s, {"Ann", "Bob"});
         return s.screen();
       },
       gameFields(),
       {{2, 50, "║ Turn   1 ║"}, {14, 54, "   [Enter] = Throw   "}}},
      {"game, holding dice 1 and 3",
       atHold,
       gameFields(),
       {{13, 54, "   [1]-[5] = Hold    "},
        {15, 54, "   [Enter] = Throw   "},
        {18, 5, "    Held   "},
        {18, 20, std::string(11, ' ')},
        {18, 35, "    Held   "}}},
      {"the draw, under the abort question",
       [](Language language) {
         Scenario s(inLanguage(language));
         startGame(s, {"Ann"});
         // Five fours add up to 20, which is struck beforehand, so the throw leads to a draw for
         // another number.
         s.game().scoreCard[1][20] = 20;
         rigNextThrow(s, {4, 4, 4, 4, 4});
         // Queued ahead of the Enter, so that it comes in while the draw is on the screen; the
         // abort box then stands beside the draw prompt and both are compared.
         s.pressLater(16, kEsc);
         s.press(kEnter);
         return s.screen();
       },
       gameWithAbortBox,
       {{13, 27, "║   Abort game? (Y/N)    ║"}, {14, 54, "   [Enter] = Draw    "}}},
      {"end of a turn",
       [](Language language) {
         Scenario s(inLanguage(language));
         startGame(s, {"Ann"});
         throwFiveTimes(s);
         return s.screen();
       },
       gameFields(),
       {{13, 54, "    Press any key    "}}},
      {"abort question at the end of a turn",
       [](Language language) {
         Scenario s(inLanguage(language));
         startGame(s, {"Ann"});
         throwFiveTimes(s);
         // Esc is the exception to "any key" here: it asks before the game is given up.
         s.press(kEsc);
         return s.screen();
       },
       gameWithAbortBox,
       {{11, 27, "╔════════════════════════╗"}, {13, 27, "║   Abort game? (Y/N)    ║"}}},
      {"resume question",
       [](Language language) {
         TemporaryDirectory folder;
         // Games are kept only beside a score file.
         putFile(folder.path() / "TORVAK.HS", {});
         {
           // The first program ends with this block while Ann's game is unfinished, which leaves
           // the saved game that the second one asks about.
           Scenario first(inLanguage(language, folder.path()));
           startGame(first, {"Ann"});
         }
         Scenario s(inLanguage(language, folder.path()));
         s.type("1");
         return s.screen();
       },
       menuWithResumeBox,
       {{13, 21, "║    Resume the saved game? (Y/N)    ║"}}},
      {"result with ties",
       resultWithTies,
       centredTexts,
       {{12, 6, std::string(31, ' ') + "RESULT" + std::string(32, ' ')},
        {21, 6, std::string(28, ' ') + "Press any key" + std::string(28, ' ')}}},
      {"high-score table",
       highScoreTable,
       centredTexts,
       {{12, 6, std::string(29, ' ') + "HIGH SCORES" + std::string(29, ' ')}}},
      {"instructions, page 1",
       [](Language l) { return instructionPage(l, 1); },
       instructionFields,
       {{3, 5, " HOW TO PLAY TORVAK"},
        {22, 5, " [Esc] Main menu     [PgUp] Previous page     [PgDn] Next page         "},
        {6, 6, "PLAYERS    : 1, 2, 3 or 4"},
        {8, 6, "GENERAL    : A game lasts 50 turns."}}},
      {"instructions, page 2",
       [](Language l) { return instructionPage(l, 2); },
       instructionFields,
       {}},
      {"instructions, page 3",
       [](Language l) { return instructionPage(l, 3); },
       instructionFields,
       {}},
      {"instructions, page 4",
       [](Language l) { return instructionPage(l, 4); },
       instructionFields,
       {{6, 6, "CONTROLS   : Press [Enter] to throw."}}},
      {"disk error: file not found",
       [](Language language) {
         Scenario s(inLanguage(language));
         // No data folder is given, so there is no score file and the box comes up over the menu;
         // that is why the menu's fields are listed too.
         s.type("3");
         return s.screen();
       },
       withFooter({{14, 27, 53},
                   {16, 27, 53},
                   {14, 31, 74},
                   {15, 31, 74},
                   {16, 31, 74},
                   {17, 31, 74},
                   {20, 6, 74}}),
       {{14, 26, "║      File not found       ║"}, {16, 26, "║      (Press any key)      ║"}}},
      {"disk error: write-protected",
       [](Language l) { return diskError(l, 70); },
       diskErrorBox,
       {{14, 26, "║   Disk write-protected    ║"}}},
      {"disk error: any other",
       [](Language l) { return diskError(l, 57); },
       diskErrorBox,
       {{14, 26, "║        Disk error         ║"}}},
  };
}

TEST(ScreensInEveryLanguage, EnglishKeepsEveryBoxPanelAndColourOfTheDutchScreen) {
  for (const ScreenCase& c : screenCases()) {
    SCOPED_TRACE(c.name);
    const TextScreen inDutch = c.show(kDutch);
    const TextScreen inEnglish = c.show(english());
    EXPECT_TRUE(sameLayout(inDutch, inEnglish, c.fields));
    // sameLayout also passes for two identical screens, so a screen that stays Dutch is caught
    // here.
    EXPECT_FALSE(inDutch.sameImage(inEnglish)) << "nothing was translated";
    for (const Shown& shown : c.english) {
      // The width is in columns, as box and shade characters take three bytes each in UTF-8.
      EXPECT_EQ(rowText(inEnglish, shown.row, shown.column, columnsOf(shown.text)), shown.text)
          << "row " << shown.row << ", column " << shown.column;
    }
  }
}

}  // namespace
}  // namespace torvak::testing
