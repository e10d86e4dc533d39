/*
 * Checks how a game is kept on disk and offered again: saved at the waits of a turn, rebuilt by a
 * later Scenario on the same folder, and deleted when it is declined, broken off or finished. The
 * folder is what links one program to the next, so several tests end a Scenario in an inner block
 * before they build another. Further tests put a file that holds no game in its place, block the
 * writing of saves, or keep two programs alive in one folder, where only the first keeps its game.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "scenarios/resume_scenario.h"
#include "savegame/saved_game_fixtures.h"

namespace torvak::testing {
namespace {

// Ann and Bob, turn 2: Ann holds dice 1 and 3 after her second throw.
void toAHoldInTurn2(Scenario& s) {
  // An ASSERT that fails in this helper returns from the helper only; the calling test runs on.
  startGame(s, {"Ann", "Bob"});
  for (int player = 0; player < 2; ++player) {
    // Five Enters make the five throws with nothing held; the Enter after them passes the turn on.
    for (int i = 0; i < 5; ++i) s.press(kEnter);
    ASSERT_TRUE(atEndOfTurn(s));
    s.press(kEnter);
  }
  s.press(kEnter);
  s.type("13");
  s.press(kEnter);
  ASSERT_TRUE(atHoldWait(s));
  ASSERT_EQ(s.game().turnNumber, 2);
  ASSERT_EQ(s.game().throwNumber, 2);
}

TEST(SavedGame, EveryWaitOfATurnIsSavedWithTheStateToGoOnFrom) {
  TemporaryDirectory folder;
  Scenario s(inFolder(folder.path()));
  startGame(s, {"Ann"});
  // Reads the file while the program is still waiting, so the save must be on disk by the time the
  // wait begins. The random state and reseed count are compared too, because the throws after a
  // resume depend on them.
  const auto expectSaved = [&](GameWait wait, int throwNumber) {
    const auto saved = savedGameIn(folder.path());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->wait, wait);
    EXPECT_EQ(saved->game.throwNumber, throwNumber);
    EXPECT_EQ(saved->game.diceValues, s.game().diceValues);
    EXPECT_EQ(saved->game.scoreCard, s.game().scoreCard);
    EXPECT_EQ(saved->game.playerScore, s.game().playerScore);
    EXPECT_EQ(saved->random, s.program().random.state());
    EXPECT_EQ(saved->reseedCount, s.program().reseedCount);
  };
  expectSaved(GameWait::FirstThrow, 1);
  // The first hold is saved with throw number 1, just like the wait before the first throw, so the
  // wait kind is what tells them apart. The fifth throw has no hold after it and leads straight to
  // the end of the turn.
  for (int throwNumber = 1; throwNumber <= 4; ++throwNumber) {
    s.press(kEnter);
    ASSERT_TRUE(atHoldWait(s));
    expectSaved(GameWait::Hold, throwNumber);
  }
  s.press(kEnter);
  ASSERT_TRUE(atEndOfTurn(s));
  expectSaved(GameWait::EndOfTurn, 5);
}

TEST(SavedGame, WithoutASavedGameChoiceOneAsksThePlayerCountAsBefore) {
  TemporaryDirectory folder;
  Scenario s(inFolder(folder.path()));
  s.type("1");
  EXPECT_FALSE(askingToResume(s));
  EXPECT_EQ(s.text(20, 30, 23), "Kies het aantal spelers");
}

TEST(SavedGame, JRebuildsTheScreenOfTheWaitAndTheGameGoesOn) {
  TemporaryDirectory folder;
  TextScreen before;
  GameState stateBefore;
  {
    Scenario s(inFolder(folder.path()));
    toAHoldInTurn2(s);
    s.type("35");  // die 3 released and die 5 held while the step waits
    before = s.screen();
    stateBefore = s.game();
  }  // the program ends under the game
  Scenario s(inFolder(folder.path()));
  s.type("1");
  ASSERT_TRUE(askingToResume(s));
  EXPECT_EQ(s.text(11, 21, 38), "╔════════════════════════════════════╗");
  EXPECT_EQ(s.text(15, 21, 38), "╚════════════════════════════════════╝");
  EXPECT_EQ(s.attribute(13, 21), 0x5F);
  s.clearTones();
  // Two refused characters and a refused Enter make the three beeps, and the question stays open.
  s.type("x2");
  s.press(kEnter);
  EXPECT_EQ(beepsIn(s.tones()), 3);
  ASSERT_TRUE(askingToResume(s));
  s.type("j");
  // The screen was copied after the keys 3 and 5, so holds changed during the wait must come back
  // as well, not just those it began with.
  EXPECT_TRUE(sameScreen(s.screen(), before));
  EXPECT_EQ(s.game().diceHeld, stateBefore.diceHeld);
  EXPECT_EQ(s.game().playerNames, stateBefore.playerNames);
  // Slot 0 is unused, as dice count from 1. Dice 1 and 3 were held; key 3 released die 3 and key 5
  // held die 5, which leaves 1 and 5.
  EXPECT_EQ(s.game().diceHeld, (std::array<bool, 6>{false, true, false, false, false, true}));
  s.type("5");  // die 5 released, die 1 still held
  s.press(kEnter);
  // Only die 1 is compared, since the throw may change the other four.
  EXPECT_EQ(s.game().diceValues[1], stateBefore.diceValues[1]);
  EXPECT_EQ(s.game().throwNumber, 3);
}

TEST(SavedGame, NForgetsTheSavedGameAndAsksForANewOne) {
  TemporaryDirectory folder;
  {
    Scenario s(inFolder(folder.path()));
    toAHoldInTurn2(s);
  }
  Scenario s(inFolder(folder.path()));
  s.type("1");
  ASSERT_TRUE(askingToResume(s));
  s.type("n");
  EXPECT_FALSE(std::filesystem::exists(savedGameFile(folder.path())));
  EXPECT_EQ(s.text(20, 30, 23), "Kies het aantal spelers");
  // The same 38 columns that the question box covered, now blank again.
  EXPECT_EQ(s.text(13, 21, 38), std::string(38, ' '));
}

TEST(SavedGame, EscapeGoesBackToTheMenuAndKeepsTheSavedGame) {
  TemporaryDirectory folder;
  {
    Scenario s(inFolder(folder.path()));
    toAHoldInTurn2(s);
  }
  const auto bytes = fileBytes(savedGameFile(folder.path()));
  Scenario s(inFolder(folder.path()));
  s.type("1");
  s.press(kEsc);
  EXPECT_FALSE(askingToResume(s));
  EXPECT_EQ(s.text(20, 30, 21), "Kies een mogelijkheid");
  EXPECT_EQ(s.text(14, 31, 16), "1. Torvak spelen");
  // Compared byte by byte: backing out must not even rewrite the save.
  EXPECT_EQ(fileBytes(savedGameFile(folder.path())), bytes);
  s.type("1");
  EXPECT_TRUE(askingToResume(s));
}

TEST(SavedGame, BreakingTheGameOffForgetsItButEndingTheProgramDoesNot) {
  TemporaryDirectory folder;
  {
    Scenario s(inFolder(folder.path()));
    startGame(s, {"Ann"});
    // The program ends with the abort question still unanswered, which does not count as breaking
    // off.
    s.press(kEsc);
    ASSERT_TRUE(askingToAbort(s));
  }
  EXPECT_TRUE(savedGameIn(folder.path()));
  Scenario s(inFolder(folder.path()));
  s.type("1");
  // This J accepts the resume; the one after Esc confirms the abort, and that is what deletes the
  // file.
  s.type("J");
  ASSERT_TRUE(atThrowWait(s));
  s.press(kEsc);
  s.type("J");
  EXPECT_FALSE(std::filesystem::exists(savedGameFile(folder.path())));
  s.type("1");
  EXPECT_FALSE(askingToResume(s));
}

TEST(SavedGame, AFinishedGameLeavesNoSavedGame) {
  TemporaryDirectory folder;
  putFile(folder.path() / "TORVAK.HS", {});
  Scenario s(inFolder(folder.path()));
  startGame(s, {"Ann"});
  for (int turn = 1; turn <= kTurns; ++turn) {
    throwFiveTimes(s);
    s.press(kEnter);
  }
  ASSERT_EQ(s.text(12, 37, 7), "UITSLAG");
  // The save outlives the last turn: it is still there under the result screen and goes with the
  // Enter that leads to the high scores.
  EXPECT_TRUE(std::filesystem::exists(savedGameFile(folder.path())));
  s.press(kEnter);
  EXPECT_FALSE(std::filesystem::exists(savedGameFile(folder.path())));
  EXPECT_EQ(s.text(12, 33, 14), "HOOGSTE SCORES");
}

// Builds a small game with one named player and lets the caller change it before it is encoded.
// The altered value thus goes through encodeSavedGame like any other, unlike the changes made to
// finished bytes in the test below.
SavedGame spoilt(const std::function<void(SavedGame&)>& spoil) {
  SavedGame saved;
  saved.game.playerNames[1] = "Ann";
  saved.game.phase = TurnPhase::Throwing;
  saved.random = {1, 2, 3, 4};
  spoil(saved);
  return saved;
}

TEST(SavedGame, AFileThatHoldsNoGameIsSetAsideAndANewGameStarts) {
  const std::vector<std::uint8_t> good = encodeSavedGame(spoilt([](SavedGame&) {}));
  // Works on a copy of the good bytes, so each file made this way differs from it in one place.
  const auto changed = [&](std::size_t at, std::uint8_t value) {
    auto bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // Turn 51 and a die of 7 each lie one past their range. Flipping the lowest bit of the last byte
  // makes it differ whatever its value was.
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 200)},
      {"empty", {}},
      {"wrong magic", changed(3, 'X')},
      {"wrong version", changed(8, 9)},
      {"wrong checksum", changed(good.size() - 1, good.back() ^ 1)},
      {"turn 51", encodeSavedGame(spoilt([](SavedGame& s) { s.game.turnNumber = 51; }))},
      {"a die of 7", encodeSavedGame(spoilt([](SavedGame& s) { s.game.diceValues[2] = 7; }))},
      {"a card cell neither 0 nor its number",
       encodeSavedGame(spoilt([](SavedGame& s) { s.game.scoreCard[1][9] = 1; }))},
      {"a score off the card",
       encodeSavedGame(spoilt([](SavedGame& s) { s.game.playerScore[1] = 12; }))},
  };
  // Recognisable filler: a write to the score file while the save is being refused would show in
  // the last check.
  const std::vector<std::uint8_t> highScores(114, 0x41);
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    TemporaryDirectory folder;
    putFile(folder.path() / "TORVAK.HS", highScores);
    // An older file already has the set-aside name, so the move must replace it; the check below
    // expects the new bytes there.
    putFile(savedGamePaths(folder.path()).setAside, {1, 2, 3});
    putFile(savedGameFile(folder.path()), bytes);
    Scenario s(inFolder(folder.path()));
    s.type("1");
    EXPECT_FALSE(askingToResume(s));
    EXPECT_EQ(s.text(20, 30, 23), "Kies het aantal spelers");
    EXPECT_FALSE(std::filesystem::exists(savedGameFile(folder.path())));
    EXPECT_EQ(fileBytes(savedGamePaths(folder.path()).setAside), bytes);
    EXPECT_EQ(fileBytes(folder.path() / "TORVAK.HS"), highScores);
  }
}

TEST(SavedGame, AnUnreadableSavedGameIsSetAsideToo) {
  TemporaryDirectory folder;
  // A directory under the save's name exists but cannot be read as a file. It is moved as it
  // stands, so a directory turns up under the set-aside name.
  std::filesystem::create_directory(savedGameFile(folder.path()));
  Scenario s(inFolder(folder.path()));
  s.type("1");
  EXPECT_EQ(s.text(20, 30, 23), "Kies het aantal spelers");
  EXPECT_TRUE(std::filesystem::is_directory(savedGamePaths(folder.path()).setAside));
}

TEST(SavedGame, AGameThatCannotBeSavedGoesOnUnsaved) {
  TemporaryDirectory folder;
  // The temporary file cannot be made, so no save can be written.
  std::filesystem::create_directory(savedGamePaths(folder.path()).temporary);
  Scenario s(inFolder(folder.path()));
  startGame(s, {"Ann"});
  throwFiveTimes(s);
  // All five throws go through although each wait on the way fails to save.
  EXPECT_TRUE(atEndOfTurn(s));
  EXPECT_FALSE(std::filesystem::exists(savedGameFile(folder.path())));
}

TEST(SavedGame, ASecondProgramInTheFolderNeitherOffersNorOverwritesTheGameBeingPlayed) {
  TemporaryDirectory folder;
  {
    Scenario s(inFolder(folder.path()));
    toAHoldInTurn2(s);
  }
  Scenario first(inFolder(folder.path()));
  first.type("1");
  first.type("J");
  ASSERT_TRUE(atHoldWait(first));
  // Taken once the first program waits in the resumed game, so a later difference could only come
  // from the second program.
  const auto bytes = fileBytes(savedGameFile(folder.path()));

  Scenario second(inFolder(folder.path()));
  second.type("1");
  EXPECT_FALSE(askingToResume(second));
  // The earlier 1 chose the menu entry and went straight to the player count; this one answers it
  // with one player.
  second.type("1");
  second.type("Zoe");
  second.press(kEnter);
  ASSERT_TRUE(atThrowWait(second));
  // Throws once, so that the second program passes another wait at which a save would be due.
  second.press(kEnter);
  EXPECT_EQ(fileBytes(savedGameFile(folder.path())), bytes);
  // A save in use by another program is not mistaken for a spoilt one.
  EXPECT_FALSE(std::filesystem::exists(savedGamePaths(folder.path()).setAside));
}

// What the player is told outside the screens while a game goes on, the last notice first.
std::shared_ptr<std::vector<KeepingNotice>> listenForNotices(Scenario& s) {
  // Shared between the callback and the caller, so the list lives as long as either holds it. New
  // notices go to the back, which makes back() the latest one.
  auto told = std::make_shared<std::vector<KeepingNotice>>();
  s.program().tellKeeping = [told](const KeepingNotice& notice) { told->push_back(notice); };
  return told;
}

struct NotKept {
  const char* what;
  // Puts the obstacle in the folder; it runs after the Scenario is built and before the game
  // starts.
  std::function<void(const std::filesystem::path& folder)> make;
  const char* because;  // in the English notice
};

TEST(SavedGame, ThePlayerIsToldWhyTheGameIsNotKeptAndWhenItIsAgain) {
  // Opening a pipe for writing normally waits for a reader, so the first case also shows that a
  // save does not hang the game.
  const std::vector<NotKept> cases = {
      {"a pipe as the temporary file",
       [](const auto& folder) { mkfifo(savedGamePaths(folder).temporary.c_str(), 0600); },
       "TORVAK.SAV.tmp"},
      {"a folder as the temporary file",
       [](const auto& folder) {
         std::filesystem::create_directory(savedGamePaths(folder).temporary);
       },
       "TORVAK.SAV.tmp"},
  };
  for (const NotKept& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryDirectory folder;
    Scenario s(inFolder(folder.path()));
    const auto told = listenForNotices(s);
    // Has to come before startGame, whose first wait already tries to save.
    c.make(folder.path());
    startGame(s, {"Ann"});
    ASSERT_TRUE(atThrowWait(s));
    EXPECT_FALSE(std::filesystem::exists(savedGameFile(folder.path())));
    ASSERT_EQ(told->size(), 1u);
    EXPECT_NE(told->back().english.find(c.because), std::string::npos) << told->back().english;
    EXPECT_NE(told->back().english.find("not be kept"), std::string::npos) << told->back().english;
    EXPECT_NE(told->back().dutch.find("niet worden bewaard"), std::string::npos);
    s.press(kEnter);
    EXPECT_EQ(told->size(), 1u) << "told once, not at every wait";
    // Removes a pipe and an empty folder alike, so one call clears either obstacle. The next throw
    // then brings a wait whose save succeeds.
    std::filesystem::remove(savedGamePaths(folder.path()).temporary);
    s.press(kEnter);
    ASSERT_TRUE(savedGameIn(folder.path()));
    ASSERT_EQ(told->size(), 2u);
    // A notice with empty texts withdraws the earlier one: the game is being kept again.
    EXPECT_EQ(told->back().english, "");
    EXPECT_EQ(told->back().dutch, "");
  }
}

TEST(SavedGame, AFolderWithoutTheScoreFileKeepsNoGameAndOffersNone) {
  TemporaryDirectory folder;
  const auto saved = encodeSavedGame(holdingInTurn17());
  putFile(savedGameFile(folder.path()), saved);
  // The options are given directly and no TORVAK.HS is put in the folder, so the valid save lies
  // there without a score file beside it.
  Scenario s({.dataDirectory = folder.path()});
  const auto told = listenForNotices(s);
  s.type("1");
  EXPECT_FALSE(askingToResume(s));
  s.type("1");
  s.type("Zoe");
  s.press(kEnter);
  ASSERT_TRUE(atThrowWait(s));
  s.press(kEnter);
  // After a wait before the throw and one after it, the older save still has its bytes.
  EXPECT_EQ(fileBytes(savedGameFile(folder.path())), saved);
  EXPECT_FALSE(std::filesystem::exists(savedGamePaths(folder.path()).temporary));
  ASSERT_EQ(told->size(), 1u);
  EXPECT_NE(told->back().english.find("TORVAK.HS"), std::string::npos);
}

TEST(SavedGame, ASecondProgramInTheFolderSaysItsGameIsNotKept) {
  TemporaryDirectory folder;
  Scenario first(inFolder(folder.path()));
  startGame(first, {"Ann"});
  // Both programs are alive at once, and the first already has its game in the folder.
  Scenario second(inFolder(folder.path()));
  const auto told = listenForNotices(second);
  startGame(second, {"Zoe"});
  ASSERT_TRUE(atThrowWait(second));
  ASSERT_EQ(told->size(), 1u);
  EXPECT_NE(told->back().english.find("another TORVAK"), std::string::npos);
  // Broken off, it needs keeping no more.
  second.press(kEsc);
  second.type("J");
  // The second notice is the empty one that takes back the warning, though no save was ever
  // written for this game.
  ASSERT_EQ(told->size(), 2u);
  EXPECT_EQ(told->back().english, "");
}

}  // namespace
}  // namespace torvak::testing
