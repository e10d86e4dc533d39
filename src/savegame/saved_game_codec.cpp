/*
 * Packs a saved game, or the scores of an ended game on their way into the high scores, into a
 * record of fixed size and reads it back. Both kinds share one frame: magic, version, body length,
 * body and checksum. Decoding checks the frame first, so that the Reader stays within its span,
 * then the single fields, then whether they fit together. The caller's object is assigned only
 * after every test has passed. Writing and reading must go through the fields in the same order.
 */
#include "savegame/saved_game_codec.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/throw_rules.h"
#include "game/turn_rules.h"

namespace torvak {
namespace {

constexpr std::string_view kMagic = "TORVAKSV";
constexpr std::size_t kNameBytes = 15;
constexpr int kMostCardsCompleted = 9;  // 250 throws fill at most nine cards of 26 numbers

// Each entry is a byte value put through eight steps of the reflected CRC-32 polynomial, so the
// checksum can take a whole byte at a time. Entry 128 shifts down to 1 in seven steps and becomes
// 0xEDB88320 in the eighth.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr auto kCrcTable = makeCrcTable();

class Writer {
 public:
  // Keeps the low eight bits only, so a field written with this must lie in 0 to 255 to come back
  // unchanged.
  void u8(int value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  void u16(int value) { little(static_cast<std::uint64_t>(value), 2); }
  void u32(std::uint32_t value) { little(value, 4); }
  void u64(std::uint64_t value) { little(value, 8); }
  void text(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  // Lowest byte first, whatever the order of the machine: 300 as a u16 goes out as 44, 1.
  void little(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i) u8(static_cast<int>((value >> (8 * i)) & 0xFF));
  }
  std::vector<std::uint8_t> bytes_;
};

// Reads from a span whose length the caller has checked.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  int u8() { return bytes_[at_++]; }
  int u16() { return static_cast<int>(little(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
  std::uint64_t u64() { return little(8); }
  std::span<const std::uint8_t> take(std::size_t count) {
    const auto part = bytes_.subspan(at_, count);
    at_ += count;
    return part;
  }

 private:
  std::uint64_t little(int count) {
    std::uint64_t value = 0;
    // Widened before the shift, as the upper bytes of a u64 move by 32 to 56 bits, too far for a
    // 32-bit int.
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint64_t>(u8()) << (8 * i);
    return value;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// A name field: its length (u8) and 15 bytes, those after the name 0.
void writeName(Writer& out, std::string name) {
  // Cut first, so that the length byte never promises more than the field holds. A name of 3 bytes
  // becomes the length 3, the name and 12 zeros.
  name.resize(std::min(name.size(), kNameBytes));
  out.u8(static_cast<int>(name.size()));
  name.resize(kNameBytes, '\0');
  out.text(name);
}

// False when the field can stand for no name: too long, or bytes after the name.
bool readName(Reader& in, std::string& name) {
  const auto length = static_cast<std::size_t>(in.u8());
  // The whole field is taken whatever the length says, so the next one starts in the right place.
  // The length is capped below for the same care: 200 would put the end outside the field.
  const auto field = in.take(kNameBytes);
  const auto end = field.begin() + static_cast<std::ptrdiff_t>(std::min(length, kNameBytes));
  name.assign(field.begin(), end);
  return length <= kNameBytes &&
         std::all_of(end, field.end(), [](std::uint8_t b) { return b == 0; });
}

void writeBody(Writer& out, const SavedGame& saved) {
  const GameState& game = saved.game;
  out.u8(game.playerCount);
  for (int player = 1; player <= kMaxPlayers; ++player) {
    // A slot beyond playerCount gets an empty name even if the game still holds one there, since
    // isUntouchedPlayer asks for that on reading.
    writeName(out, player <= game.playerCount ? game.playerNames[player] : std::string());
  }
  out.u8(game.turnNumber);
  out.u8(game.currentPlayer);
  out.u8(game.throwNumber);
  out.u8(static_cast<int>(game.phase));
  out.u8(static_cast<int>(saved.wait));
  for (int die = 1; die <= kDice; ++die) out.u8(game.diceValues[die]);
  for (int die = 1; die <= kDice; ++die) out.u8(game.diceHeld[die] ? 1 : 0);
  for (int player = 1; player <= kMaxPlayers; ++player) {
    for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
      out.u8(game.scoreCard[player][number]);
    }
  }
  for (int player = 1; player <= kMaxPlayers; ++player) {
    out.u8(game.cardsCompleted[player]);
    out.u16(game.playerScore[player]);
  }
  for (std::uint64_t word : saved.random) out.u64(word);
  out.u64(saved.reseedCount);
}

// Reads the body without judging it; false when a byte can stand for no value of its field.
bool readBody(Reader& in, SavedGame& saved) {
  GameState& game = saved.game;
  // Gathered with &=, which always evaluates its right side. With && a bad name would keep the
  // later names from being read, and every field after them would be taken from the wrong bytes.
  bool wellFormed = true;
  game.playerCount = in.u8();
  for (int player = 1; player <= kMaxPlayers; ++player) {
    wellFormed &= readName(in, game.playerNames[player]);
  }
  game.turnNumber = in.u8();
  game.currentPlayer = in.u8();
  game.throwNumber = in.u8();
  const int phase = in.u8();
  const int wait = in.u8();
  // These bounds take Ending and EndOfTurn as the highest values of their enumerations; one added
  // above them would be refused here until the bound is moved.
  wellFormed &= phase <= static_cast<int>(TurnPhase::Ending);
  wellFormed &= wait <= static_cast<int>(GameWait::EndOfTurn);
  game.phase = static_cast<TurnPhase>(phase);
  saved.wait = static_cast<GameWait>(wait);
  for (int die = 1; die <= kDice; ++die) game.diceValues[die] = in.u8();
  for (int die = 1; die <= kDice; ++die) {
    const int held = in.u8();
    wellFormed &= held <= 1;
    game.diceHeld[die] = held == 1;
  }
  for (int player = 1; player <= kMaxPlayers; ++player) {
    for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
      game.scoreCard[player][number] = in.u8();
    }
  }
  for (int player = 1; player <= kMaxPlayers; ++player) {
    game.cardsCompleted[player] = in.u8();
    game.playerScore[player] = in.u16();
  }
  for (std::uint64_t& word : saved.random) word = in.u64();
  saved.reseedCount = in.u64();
  return wellFormed;
}

// The cast matters where char is signed: bytes from 128 up would count as negative there and fail
// the test against the space. They are allowed; only control bytes below the space are not.
bool isPlayerName(const std::string& name) {
  return !name.empty() && name.size() <= kNameBytes && name.back() != ' ' &&
         std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= ' '; });
}

bool isPlayersCard(const GameState& game, int player) {
  for (int number = kLowestNumber; number <= kHighestNumber; ++number) {
    const int cell = game.scoreCard[player][number];
    // A cell is either empty or holds its own number: in the cell for 12 only 0 and 12 pass.
    if (cell != 0 && cell != number) return false;
  }
  // A full card is renewed within the throw that filled it.
  return cardSum(game, player) < kFullCardSum;
}

bool isUntouchedPlayer(const GameState& game, int player) {
  return game.playerNames[player].empty() && cardSum(game, player) == 0 &&
         game.cardsCompleted[player] == 0 && game.playerScore[player] == 0 &&
         std::all_of(game.scoreCard[player].begin(), game.scoreCard[player].end(),
                     [](int cell) { return cell == 0; });
}

bool arePlayersPlausible(const GameState& game) {
  for (int player = 1; player <= kMaxPlayers; ++player) {
    if (player > game.playerCount) {
      if (!isUntouchedPlayer(game, player)) return false;
      continue;
    }
    if (!isPlayerName(game.playerNames[player]) || !isPlayersCard(game, player)) return false;
    if (game.cardsCompleted[player] < 0 || game.cardsCompleted[player] > kMostCardsCompleted) {
      return false;
    }
    // The total repeats what the cards already say, so the two must agree: 2 completed cards and
    // 40 on the current one need a total of twice kFullCardSum plus 40.
    if (game.playerScore[player] !=
        game.cardsCompleted[player] * kFullCardSum + cardSum(game, player)) {
      return false;
    }
  }
  return true;
}

bool areDicePlausible(const GameState& game) {
  // Before the first throw of a turn the dice are the last turn's, or none yet.
  const bool beforeFirstThrow = game.phase == TurnPhase::Throwing && game.throwNumber == 1;
  for (int die = 1; die <= kDice; ++die) {
    const int value = game.diceValues[die];
    // Zero stands for a die not thrown yet and passes only before a turn's first throw; at any
    // other point a die shows 1 to 6.
    if (value > 6 || value < (beforeFirstThrow ? 0 : 1)) return false;
    if (beforeFirstThrow && game.diceHeld[die]) return false;
  }
  return true;
}

void writeHeader(Writer& out, std::uint16_t version, std::size_t bodyBytes) {
  out.text(kMagic);
  out.u16(version);
  // Counts the body alone, without this header and the four checksum bytes at the end.
  out.u32(static_cast<std::uint32_t>(bodyBytes));
}

// The magic, the version, the body's length and the checksum around a body of `bodyBytes`.
SavedGameFault checkFrame(std::span<const std::uint8_t> bytes, std::uint16_t version,
                          std::size_t bodyBytes) {
  const std::size_t total = kSavedGameHeaderBytes + bodyBytes + 4;
  if (bytes.size() < kSavedGameHeaderBytes) {
    // Too short for a header: if the bytes there agree with the magic, the file counts as cut off,
    // otherwise as something else. "TORV" gives Truncated, "TORX" gives Magic, and an empty file
    // gives Truncated.
    const auto start = bytes.first(std::min(bytes.size(), kMagic.size()));
    return std::equal(start.begin(), start.end(), kMagic.begin()) ? SavedGameFault::Truncated
                                                                  : SavedGameFault::Magic;
  }
  Reader header(bytes);
  if (!std::equal(kMagic.begin(), kMagic.end(), header.take(kMagic.size()).begin())) {
    return SavedGameFault::Magic;
  }
  // Judged before length and checksum, so a record of another version is reported as Version even
  // if its size differs too.
  if (header.u16() != version) return SavedGameFault::Version;
  if (header.u32() != bodyBytes) return SavedGameFault::Length;
  if (bytes.size() < total) return SavedGameFault::Truncated;
  if (bytes.size() > total) return SavedGameFault::Length;
  Reader checksum(bytes.subspan(total - 4));
  // The sum covers the header as well as the body. It comes last because its place is known only
  // once the size is exactly right.
  if (checksum.u32() != savedGameChecksum(bytes.first(total - 4))) return SavedGameFault::Checksum;
  return SavedGameFault::None;
}

}  // namespace

std::uint32_t savedGameChecksum(std::span<const std::uint8_t> bytes) {
  // This start value and the inversion at the end make it the common CRC-32 that zlib computes:
  // the text "123456789" gives 0xCBF43926, and no bytes at all give 0.
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool isPlayableAt(const GameState& game, GameWait wait) {
  // The ranges come first, because the later tests use playerCount to tell played slots from
  // unused ones and waitAhead is to see only a game whose numbers hold.
  if (game.playerCount < 1 || game.playerCount > kMaxPlayers) return false;
  if (game.turnNumber < 1 || game.turnNumber > kTurns) return false;
  if (game.currentPlayer < 1 || game.currentPlayer > game.playerCount) return false;
  if (game.throwNumber < 1 || game.throwNumber > kThrowsPerTurn) return false;
  if (!arePlayersPlausible(game) || !areDicePlausible(game)) return false;
  // Dice are held between two throws, so not after the last one, and a turn is ending only at its
  // last throw.
  if (game.phase == TurnPhase::Holding && game.throwNumber == kThrowsPerTurn) return false;
  if (game.phase == TurnPhase::Ending && game.throwNumber != kThrowsPerTurn) return false;
  // The wait follows from the state, so the stored one must be the one the rules arrive at. A
  // state with no wait ahead is refused as well.
  const auto ahead = waitAhead(game);
  return ahead && *ahead == wait;
}

std::vector<std::uint8_t> encodeSavedGame(const SavedGame& saved) {
  Writer out;
  writeHeader(out, kSavedGameVersion, kSavedGameBodyBytes);
  writeBody(out, saved);
  out.u32(savedGameChecksum(out.bytes()));
  // bytes() gives a reference, so without the move the vector would be copied.
  return std::move(out.bytes());
}

SavedGameFault decodeSavedGame(std::span<const std::uint8_t> bytes, SavedGame& saved) {
  if (const SavedGameFault fault = checkFrame(bytes, kSavedGameVersion, kSavedGameBodyBytes);
      fault != SavedGameFault::None) {
    return fault;
  }
  SavedGame read;
  Reader body(bytes.subspan(kSavedGameHeaderBytes, kSavedGameBodyBytes));
  if (!readBody(body, read)) return SavedGameFault::Value;
  if (!isPlayableAt(read.game, read.wait)) return SavedGameFault::Value;
  // A generator whose words are all zero draws nothing but zeros.
  if (std::all_of(read.random.begin(), read.random.end(), [](std::uint64_t w) { return w == 0; })) {
    return SavedGameFault::Value;
  }
  saved = std::move(read);
  return SavedGameFault::None;
}

std::vector<std::uint8_t> encodeScoresToEnter(const ScoresToEnter& entry) {
  Writer out;
  writeHeader(out, kScoresToEnterVersion, kScoresToEnterBodyBytes);
  out.u8(static_cast<int>(entry.results.size()));
  for (std::size_t player = 0; player < kMaxPlayers; ++player) {
    // A slot past the last result is filled from a default PlayerScore; the decoder accepts such a
    // slot only with an empty name and a score of 0.
    const PlayerScore result =
        player < entry.results.size() ? entry.results[player] : PlayerScore{};
    writeName(out, result.name);
    out.u32(static_cast<std::uint32_t>(result.score));
  }
  out.bytes().insert(out.bytes().end(), entry.before.begin(), entry.before.end());
  out.bytes().insert(out.bytes().end(), entry.after.begin(), entry.after.end());
  out.u32(savedGameChecksum(out.bytes()));
  return std::move(out.bytes());
}

SavedGameFault decodeScoresToEnter(std::span<const std::uint8_t> bytes, ScoresToEnter& entry) {
  if (const SavedGameFault fault =
          checkFrame(bytes, kScoresToEnterVersion, kScoresToEnterBodyBytes);
      fault != SavedGameFault::None) {
    return fault;
  }
  ScoresToEnter read;
  Reader body(bytes.subspan(kSavedGameHeaderBytes, kScoresToEnterBodyBytes));
  const auto players = static_cast<std::size_t>(body.u8());
  bool wellFormed = true;
  for (std::size_t player = 0; player < kMaxPlayers; ++player) {
    PlayerScore result;
    wellFormed &= readName(body, result.name);
    // Undoes the cast made in writing, sign included: -1 is stored as 0xFFFFFFFF and comes back as
    // -1.
    result.score = static_cast<std::int32_t>(body.u32());
    if (player < players) {
      // Tested before the move below, which may leave the name empty.
      wellFormed &= !result.name.empty();
      read.results.push_back(std::move(result));
    } else {
      wellFormed &= result.name.empty() && result.score == 0;
    }
  }
  // take moves the reader on, so the two images of the score file must be taken in the order they
  // were written, before and then after.
  const auto before = body.take(kHighScoreFileBytes);
  std::copy(before.begin(), before.end(), read.before.begin());
  const auto after = body.take(kHighScoreFileBytes);
  std::copy(after.begin(), after.end(), read.after.begin());
  // Asked only once everything is read; isEntryOfAGame sees a record only if its single fields
  // were well formed.
  if (!wellFormed || !isEntryOfAGame(read)) return SavedGameFault::Value;
  entry = std::move(read);
  return SavedGameFault::None;
}

}  // namespace torvak
