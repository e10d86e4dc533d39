// A game is the same game in every language: the same dice, scores, sounds and score file; and
// the yes/no questions take the letters their language names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scenarios/language_layout.h"
#include "scenarios/resume_scenario.h"

namespace torvak::testing {
namespace {

struct PlayedGame {
  std::vector<int> scores;
  std::vector<std::uint8_t> highScoreFile;
  std::vector<ScheduledTone> tones;
  TextScreen result;
  TextScreen table;
};

// Ann and Bob play all 50 turns with holds, a declined abort question and whatever draws the
// dice bring: three Enters a throw, the second read by the throw itself and the third, when no
// draw takes it, by the scoring.
PlayedGame playWholeGame(Language language) {
  TemporaryDirectory folder;
  putFile(folder.path() / "TORVAK.HS", {});
  ScenarioOptions options = inFolder(folder.path(), 11);
  options.language = language;
  Scenario s(options);
  startGame(s, {"Ann", "Bob"});
  for (int turn = 1; turn <= 50; ++turn) {
    for (int player = 1; player <= 2; ++player) {
      for (int throwNumber = 1; throwNumber <= 5; ++throwNumber) {
        if (throwNumber > 1 && (turn + player + throwNumber) % 3 == 0) s.type("24");
        s.type("\r\r\r");
      }
      if (turn == 17 && player == 2) s.press(kEsc).type("n");
      s.press(kEnter);
    }
  }
  PlayedGame played;
  played.scores = {s.game().playerScore[1], s.game().playerScore[2]};
  played.result = s.screen();
  s.press(kEnter);
  played.table = s.screen();
  played.highScoreFile = fileBytes(s.highScoreFile());
  played.tones = s.tones();
  return played;
}

TEST(GameInEveryLanguage, AnEnglishGameHasTheDutchGamesScoresSoundsAndScoreFile) {
  const PlayedGame dutch = playWholeGame(kDutch);
  const PlayedGame inEnglish = playWholeGame(english());
  ASSERT_EQ(dutch.highScoreFile.size(), 114u);
  EXPECT_GT(dutch.scores[0], 0);
  EXPECT_GT(dutch.scores[1], 0);
  EXPECT_EQ(inEnglish.scores, dutch.scores);
  EXPECT_EQ(inEnglish.highScoreFile, dutch.highScoreFile);
  EXPECT_TRUE(inEnglish.tones == dutch.tones);
  EXPECT_EQ(rowText(inEnglish.result, 12, 37, 6), "RESULT");
  EXPECT_EQ(rowText(inEnglish.table, 12, 35, 11), "HIGH SCORES");
  const std::vector<Field> centredTexts = {kFooter, {12, 6, 74}, {21, 6, 74}};
  EXPECT_TRUE(sameLayout(dutch.result, inEnglish.result, centredTexts));
  EXPECT_TRUE(sameLayout(dutch.table, inEnglish.table, centredTexts));
}

enum class Outcome { Refused, Yes, No };

struct KeyCase {
  Language language;
  char key;
  Outcome outcome;
};

// Each language's own letters answer, in either case; the other language's yes is refused.
std::vector<KeyCase> yesNoCases() {
  return {{kDutch, 'j', Outcome::Yes},        {kDutch, 'J', Outcome::Yes},
          {kDutch, 'n', Outcome::No},         {kDutch, 'N', Outcome::No},
          {kDutch, 'y', Outcome::Refused},    {kDutch, 'Y', Outcome::Refused},
          {english(), 'y', Outcome::Yes},     {english(), 'Y', Outcome::Yes},
          {english(), 'n', Outcome::No},      {english(), 'N', Outcome::No},
          {english(), 'j', Outcome::Refused}, {english(), 'J', Outcome::Refused}};
}

std::string describe(const KeyCase& c) {
  return std::string(languageCode(c.language)) + " '" + c.key + "'";
}

bool boxAt(const Scenario& s, int row, int column) {
  return s.character(row, column) == 0xC9;  // ╔
}

TEST(YesNoKeys, TheAbortQuestionTakesTheLettersOfItsLanguage) {
  for (const KeyCase& c : yesNoCases()) {
    SCOPED_TRACE(describe(c));
    ScenarioOptions options;
    options.language = c.language;
    Scenario s(options);
    startGame(s, {"Ann"});
    const TextScreen before = s.screen();
    s.press(kEsc);
    ASSERT_TRUE(boxAt(s, 11, 27));
    s.clearTones();
    s.type(std::string(1, c.key));
    EXPECT_EQ(beepsIn(s.tones()), c.outcome == Outcome::Refused ? 1 : 0);
    switch (c.outcome) {
      case Outcome::Refused:
        EXPECT_TRUE(boxAt(s, 11, 27));
        break;
      case Outcome::Yes:
        EXPECT_EQ(s.character(14, 31), '1');  // the menu
        EXPECT_EQ(s.character(1, 1), 176);
        break;
      case Outcome::No:
        EXPECT_EQ(s.text(11, 27, 26), rowText(before, 11, 27, 26));
        EXPECT_EQ(s.game().turnNumber, 1);
        break;
    }
  }
}

TEST(YesNoKeys, TheResumeQuestionTakesTheLettersOfItsLanguage) {
  for (const KeyCase& c : yesNoCases()) {
    SCOPED_TRACE(describe(c));
    TemporaryDirectory folder;
    ScenarioOptions options = inFolder(folder.path());
    options.language = c.language;
    {
      Scenario first(options);
      startGame(first, {"Ann"});
    }
    Scenario s(options);
    s.type("1");
    ASSERT_TRUE(boxAt(s, 11, 21));
    s.clearTones();
    s.type(std::string(1, c.key));
    EXPECT_EQ(beepsIn(s.tones()), c.outcome == Outcome::Refused ? 1 : 0);
    switch (c.outcome) {
      case Outcome::Refused:
        EXPECT_TRUE(boxAt(s, 11, 21));
        break;
      case Outcome::Yes:
        EXPECT_EQ(s.text(1, 2, 1), "┌");  // the game screen, Ann's turn
        EXPECT_EQ(s.text(5, 54, 3), "Ann");
        break;
      case Outcome::No:
        EXPECT_EQ(s.text(14, 35, 2), "1.");  // the player count
        EXPECT_FALSE(boxAt(s, 11, 21));
        break;
    }
  }
}

}  // namespace
}  // namespace torvak::testing
