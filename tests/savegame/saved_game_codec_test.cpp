/*
 * Checks that a saved game survives encodeSavedGame and decodeSavedGame, and that bytes or states
 * which cannot be a game are refused with the right fault. The same is done for a second kind of
 * record, the scores on their way into the high score table. Builder functions return complete
 * states; a test spoils either the state before encoding or the bytes after it. Both kinds end in
 * a checksum over everything before it, so a test aimed at the values inside must first make that
 * checksum right again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "savegame/saved_game_fixtures.h"
#include "scores/high_score_ranking.h"

namespace torvak::testing {
namespace {

// Pushes the fields towards the top of their ranges: four players, two names of a full 15 bytes,
// the last turn and throw, nine completed cards each and the largest 64-bit words. A field stored
// too narrow would come back changed.
SavedGame fourPlayersAtTheLastEndOfTurn() {
  SavedGame saved;
  GameState& game = saved.game;
  game.playerCount = 4;
  game.playerNames[1] = std::string(15, '\xFF');
  // Eight bytes in the first piece and seven in the second fill all 15 places of a name. The
  // literal is split because a is a hex digit and would otherwise be read as part of the escape
  // \xFE.
  game.playerNames[2] =
      " !~\x7F\x80\x82\xDB\xFE"
      "abcdefg";
  game.playerNames[3] = "x";
  game.playerNames[4] = "Speler 4";
  game.turnNumber = kTurns;
  game.currentPlayer = 4;
  game.throwNumber = kThrowsPerTurn;
  game.phase = TurnPhase::Ending;
  game.diceValues = {0, 6, 6, 6, 6, 6};
  game.diceHeld = {false, true, true, true, true, true};
  for (int player = 1; player <= 4; ++player) {
    game.cardsCompleted[player] = 9;
    // Every number but 5 struck: the fullest card a wait can show.
    for (int number = 6; number <= kHighestNumber; ++number)
      game.scoreCard[player][number] = number;
    // The empty list strikes nothing, but it recomputes the score from the cells just filled and
    // from cardsCompleted, which must therefore be set first. With a stale score the decoder would
    // refuse the state.
    strike(game, player, {});
  }
  saved.wait = GameWait::EndOfTurn;
  const auto most = std::numeric_limits<std::uint64_t>::max();
  saved.random = {most, most, most, most};
  saved.reseedCount = most;
  return saved;
}

SavedGame onePlayerBeforeTheFirstThrow() {
  SavedGame saved;
  saved.game.playerNames[1] = "Ann";
  saved.game.phase = TurnPhase::Throwing;
  saved.random = {1, 0, 0, 0};
  return saved;
}

// Five sixes on a struck 30: the draw is next.
SavedGame drawAfterTheFirstThrow() {
  SavedGame saved = holdingInTurn17();
  saved.game.currentPlayer = 1;
  saved.game.throwNumber = 1;
  saved.game.phase = TurnPhase::Scoring;
  saved.game.diceValues = {0, 6, 6, 6, 6, 6};
  // The base state holds dice 2 and 4 from a third throw; at the first throw nothing can be held
  // yet.
  saved.game.diceHeld = {};
  // Five sixes make 30, which player 1's card in the base state does not have. Striking it through
  // the helper keeps the score in step with the card.
  strike(saved.game, 1, {30});
  saved.wait = GameWait::Lot;
  return saved;
}

SavedGame allHeldAtTheFourthHold() {
  SavedGame saved = holdingInTurn17();
  saved.game.throwNumber = 4;
  saved.game.diceHeld = {false, true, true, true, true, true};
  // Player 3 lies beyond the playerCount of 2, so this name, longer than the 15 bytes a name may
  // have, must be dropped on encoding. The comparison expects an empty name back.
  saved.game.playerNames[3] = "left over from a bigger game";
  return saved;
}

TEST(SavedGameCodec, EveryFieldComesBackAtItsLimits) {
  const std::vector<std::pair<const char*, SavedGame>> cases = {
      {"a hold in turn 17", holdingInTurn17()},
      {"four players at the last end of a turn", fourPlayersAtTheLastEndOfTurn()},
      {"one player before the first throw", onePlayerBeforeTheFirstThrow()},
      {"the draw after a first throw", drawAfterTheFirstThrow()},
      {"all dice held at the fourth hold", allHeldAtTheFourthHold()},
  };
  for (const auto& [name, original] : cases) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> bytes = encodeSavedGame(original);
    ASSERT_EQ(bytes.size(), kSavedGameBytes);
    SavedGame decoded;
    ASSERT_EQ(decodeSavedGame(bytes, decoded), SavedGameFault::None);
    expectSameSavedGame(decoded, original);
    // Encoding once more must give identical bytes, so nothing in the record may depend on
    // something decoding does not restore, such as the leftover third name.
    EXPECT_EQ(encodeSavedGame(decoded), bytes);
  }
}

TEST(SavedGameCodec, TheChecksumIsCrc32) {
  const std::string text = "123456789";
  // This is the customary check value of CRC-32 for these nine digits; another polynomial, start
  // value or bit order gives a different result.
  EXPECT_EQ(
      savedGameChecksum(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())),
      0xCBF43926u);
}

TEST(SavedGameCodec, TheHeaderNamesTheFormat) {
  const std::vector<std::uint8_t> bytes = encodeSavedGame(holdingInTurn17());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "TORVAKSV");
  // Low byte first: the shifts bind tighter than the ors, so the bytes 1, 0 give 1 | 0 << 8 = 1.
  EXPECT_EQ(bytes[8] | bytes[9] << 8, 1);
  EXPECT_EQ(bytes[10] | bytes[11] << 8 | bytes[12] << 16 | bytes[13] << 24,
            static_cast<int>(kSavedGameBodyBytes));
}

// Bytes that are not a saved game, each with the fault it must be refused for.
struct BadBytes {
  const char* what;
  // Changes a copy of a good record in place, and may change its length as well as its bytes.
  std::function<void(std::vector<std::uint8_t>&)> spoil;
  SavedGameFault fault;
};

// The expected faults also fix the order of the checks. Three bytes of x are too short as well,
// yet count as a wrong magic, so the magic is compared before the size. The checksum covers the
// header too, so a changed version or length breaks it as well, yet each is reported as its own
// fault.
TEST(SavedGameCodec, DamagedBytesAreRefused) {
  const std::vector<BadBytes> cases = {
      {"empty", [](auto& b) { b.clear(); }, SavedGameFault::Truncated},
      {"cut inside the header", [](auto& b) { b.resize(11); }, SavedGameFault::Truncated},
      {"cut inside the body", [](auto& b) { b.resize(100); }, SavedGameFault::Truncated},
      {"without its last byte", [](auto& b) { b.pop_back(); }, SavedGameFault::Truncated},
      {"a byte too many", [](auto& b) { b.push_back(0); }, SavedGameFault::Length},
      {"another magic", [](auto& b) { b[0] = 't'; }, SavedGameFault::Magic},
      {"not ours at all", [](auto& b) { b.assign(3, 'x'); }, SavedGameFault::Magic},
      {"version 2", [](auto& b) { b[8] = 2; }, SavedGameFault::Version},
      {"version 0", [](auto& b) { b[8] = 0; }, SavedGameFault::Version},
      {"a longer body", [](auto& b) { b[10] += 1; }, SavedGameFault::Length},
      {"a body byte changed", [](auto& b) { b[60] ^= 0x01; }, SavedGameFault::Checksum},
      {"the checksum changed", [](auto& b) { b.back() ^= 0x80; }, SavedGameFault::Checksum},
  };
  const std::vector<std::uint8_t> good = encodeSavedGame(holdingInTurn17());
  for (const BadBytes& bad : cases) {
    SCOPED_TRACE(bad.what);
    std::vector<std::uint8_t> bytes = good;
    bad.spoil(bytes);
    SavedGame untouched = holdingInTurn17();
    // Turn 3 differs from the 17 in the bytes, so a decoder that had begun to fill the result
    // before refusing would be noticed.
    untouched.game.turnNumber = 3;
    EXPECT_EQ(decodeSavedGame(bytes, untouched), bad.fault);
    EXPECT_EQ(untouched.game.turnNumber, 3);
  }
}

// States no game can stand in, written with a right checksum.
struct ImpossibleGame {
  const char* what;
  // Works on the state before it is encoded. The encoder has to write the values as given, without
  // judging them, so that the decoder is the one to refuse.
  std::function<void(SavedGame&)> spoil;
};

TEST(SavedGameCodec, ImpossibleValuesAreRefused) {
  const std::vector<ImpossibleGame> cases = {
      {"turn 51", [](SavedGame& s) { s.game.turnNumber = 51; }},
      {"turn 0", [](SavedGame& s) { s.game.turnNumber = 0; }},
      {"a die of 7", [](SavedGame& s) { s.game.diceValues[3] = 7; }},
      {"a die of 0 after a throw", [](SavedGame& s) { s.game.diceValues[1] = 0; }},
      {"a card cell neither 0 nor its number", [](SavedGame& s) { s.game.scoreCard[2][7] = 6; }},
      {"a score that does not match the card", [](SavedGame& s) { s.game.playerScore[1] += 1; }},
      {"a score that ignores the completed cards",
       [](SavedGame& s) { s.game.cardsCompleted[2] = 1; }},
      {"a full card",
       [](SavedGame& s) {
         // Fills cells 5 to 30 and then recomputes the score, so that only the fullness is wrong.
         // The four-player state, with just 5 left open, is accepted.
         for (int n = 5; n <= 30; ++n) s.game.scoreCard[2][n] = n;
         strike(s.game, 2, {});
       }},
      {"ten completed cards",
       [](SavedGame& s) {
         s.game.cardsCompleted[1] = 10;
         // Brings the score up to ten cards, so that the count is refused and not a sum that
         // disagrees with it. Nine cards are accepted in the round trip.
         strike(s.game, 1, {});
       }},
      {"no players", [](SavedGame& s) { s.game.playerCount = 0; }},
      {"five players", [](SavedGame& s) { s.game.playerCount = 5; }},
      {"player 3 of 2 at turn", [](SavedGame& s) { s.game.currentPlayer = 3; }},
      {"an empty name", [](SavedGame& s) { s.game.playerNames[2] = ""; }},
      {"a name ending in a blank", [](SavedGame& s) { s.game.playerNames[2] = "Bram "; }},
      {"a control character in a name", [](SavedGame& s) { s.game.playerNames[1] = "A\x1b[2J"; }},
      {"a card of a player who is not playing", [](SavedGame& s) { strike(s.game, 3, {8}); }},
      {"throw 6", [](SavedGame& s) { s.game.throwNumber = 6; }},
      {"holding after the fifth throw", [](SavedGame& s) { s.game.throwNumber = 5; }},
      {"a turn phase that does not exist",
       [](SavedGame& s) { s.game.phase = static_cast<TurnPhase>(9); }},
      {"a wait that does not exist", [](SavedGame& s) { s.wait = static_cast<GameWait>(4); }},
      {"a wait other than the phase's", [](SavedGame& s) { s.wait = GameWait::EndOfTurn; }},
      {"a step without a wait", [](SavedGame& s) { s.game.phase = TurnPhase::Starting; }},
      {"a later throw without a wait", [](SavedGame& s) { s.game.phase = TurnPhase::Throwing; }},
      {"a draw without five equal dice",
       [](SavedGame& s) {
         // Phase and wait agree here; it is the base state's dice 4, 6, 2, 6, 1 that contradict
         // them.
         s.game.phase = TurnPhase::Scoring;
         s.wait = GameWait::Lot;
       }},
      {"a held die before the first throw",
       [](SavedGame& s) {
         // The holds on dice 2 and 4 are still there from the base state and are what this case is
         // about.
         s.game.phase = TurnPhase::Throwing;
         s.game.throwNumber = 1;
         s.wait = GameWait::FirstThrow;
       }},
      {"a generator that draws only zeros",
       [](SavedGame& s) {
         s.random = {0, 0, 0, 0};
       }},
  };
  for (const ImpossibleGame& bad : cases) {
    SCOPED_TRACE(bad.what);
    SavedGame saved = holdingInTurn17();
    bad.spoil(saved);
    SavedGame decoded;
    EXPECT_EQ(decodeSavedGame(encodeSavedGame(saved), decoded), SavedGameFault::Value);
  }
}

TEST(SavedGameCodec, ByteValuesOutsideTheirFieldsAreRefused) {
  const std::vector<std::uint8_t> good = encodeSavedGame(holdingInTurn17());
  // Offsets in the body: a name length, a name's padding, a hold flag.
  const std::vector<std::pair<std::size_t, std::uint8_t>> cases = {
      {1, 16}, {1 + 1 + 10, 'x'}, {65 + 5 + 5 + 1, 2}};
  for (const auto& [offset, value] : cases) {
    SCOPED_TRACE(offset);
    std::vector<std::uint8_t> bytes = good;
    bytes[kSavedGameHeaderBytes + offset] = value;
    // Give the spoilt bytes a right checksum, so that only the value is wrong.
    const std::uint32_t c = savedGameChecksum(std::span(bytes).first(bytes.size() - 4));
    for (int i = 0; i < 4; ++i)
      bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(c >> (8 * i));
    SavedGame decoded;
    EXPECT_EQ(decodeSavedGame(bytes, decoded), SavedGameFault::Value);
  }
}

// The scores of a game that ended, on their way into a table that held one entry.
ScoresToEnter twoPlayersEntering() {
  ScoresToEnter entry;
  // A byte above 0x7F, a name of full width and a score below zero: the last shows whether the
  // sign survives.
  entry.results = {{"Ren\x82"
                    "e",
                    990},
                   {std::string(15, '\xFF'), -3}};
  HighScoreTable table;
  table.names[1] = "Cor";
  table.values[1] = 100;
  // Must come before enterGameResults, which changes the table; the record carries the table as it
  // was and as it became.
  entry.before = encodeHighScores(table);
  enterGameResults(table, entry.results);
  entry.after = encodeHighScores(table);
  return entry;
}

// Writes the checksum of all but the last four bytes into those four, low byte first. Call it
// after the last change to a record, which must have at least four bytes.
void seal(std::vector<std::uint8_t>& bytes) {
  const std::uint32_t c = savedGameChecksum(std::span(bytes).first(bytes.size() - 4));
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(c >> (8 * i));
}

TEST(SavedGameCodec, ScoresOnTheirWayInComeBackWholeAndAreNeverAGame) {
  const ScoresToEnter original = twoPlayersEntering();
  const std::vector<std::uint8_t> bytes = encodeScoresToEnter(original);
  ASSERT_EQ(bytes.size(), kScoresToEnterBytes);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "TORVAKSV");
  EXPECT_EQ(bytes[8] | bytes[9] << 8, 2);
  ScoresToEnter decoded;
  ASSERT_EQ(decodeScoresToEnter(bytes, decoded), SavedGameFault::None);
  ASSERT_EQ(decoded.results.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(decoded.results[i].name, original.results[i].name);
    EXPECT_EQ(decoded.results[i].score, original.results[i].score);
  }
  EXPECT_EQ(decoded.before, original.before);
  EXPECT_EQ(decoded.after, original.after);
  EXPECT_EQ(encodeScoresToEnter(decoded), bytes);

  // Both kinds carry the same magic and differ in the version, 1 for a game and 2 for scores, so
  // each decoder must turn the other's record away by its version.
  SavedGame game;
  EXPECT_EQ(decodeSavedGame(bytes, game), SavedGameFault::Version);
  EXPECT_EQ(decodeScoresToEnter(encodeSavedGame(holdingInTurn17()), decoded),
            SavedGameFault::Version);
}

TEST(SavedGameCodec, ScoresThatNoGameCanHaveLeftAreRefused) {
  const std::vector<std::uint8_t> good = encodeScoresToEnter(twoPlayersEntering());
  // Being constexpr, these two offsets can be used in the lambdas below without a capture.
  constexpr std::size_t kBody = kSavedGameHeaderBytes;
  // The body starts with a count byte and four player records of 20 bytes, followed by 114 bytes
  // for the table before; the table after begins there, at body offset 1 + 80 + 114 = 195.
  constexpr std::size_t kAfter = kBody + 1 + 4 * 20 + 114;
  const std::vector<BadBytes> cases = {
      {"cut short", [](auto& b) { b.resize(200); }, SavedGameFault::Truncated},
      {"a byte changed", [](auto& b) { b[kAfter + 3] ^= 1; }, SavedGameFault::Checksum},
      {"a table that entering them does not give",
       [](auto& b) {
         // The same flip as in the case above, but sealed again: the checksum fits, and only
         // entering the results into the earlier table can show that the later one is wrong.
         b[kAfter + 3] ^= 1;
         seal(b);
       },
       SavedGameFault::Value},
      {"no players",
       [](auto& b) {
         b[kBody] = 0;
         seal(b);
       },
       SavedGameFault::Value},
      {"a third player that is not there",
       [](auto& b) {
         // The count stays 2, so the third record, at body offset 1 + 2 * 20 = 41, must be blank.
         // A one-letter name is put there.
         b[kBody + 1 + 2 * 20] = 1;
         b[kBody + 1 + 2 * 20 + 1] = 'x';
         seal(b);
       },
       SavedGameFault::Value},
      {"bytes after a name",
       [](auto& b) {
         b[kBody + 1 + 1 + 10] = 'x';
         seal(b);
       },
       SavedGameFault::Value},
  };
  for (const BadBytes& bad : cases) {
    SCOPED_TRACE(bad.what);
    std::vector<std::uint8_t> bytes = good;
    bad.spoil(bytes);
    ScoresToEnter decoded;
    EXPECT_EQ(decodeScoresToEnter(bytes, decoded), bad.fault);
    // Refused scores must leave the caller's results empty, since acting on them would alter the
    // table.
    EXPECT_TRUE(decoded.results.empty());
  }
}

}  // namespace
}  // namespace torvak::testing
