/*
 * Makes, prints, reads and compares join codes. A new code comes from system random bytes through
 * joinCodeFromBytes, and formatJoinCode adds the dash for display. Typed text goes back through
 * parseJoinCode to the same ten bare capitals, so sameJoinCode has only letters to compare.
 */
#include "console/net/join_code.h"

#include <sys/random.h>

#include <cerrno>

namespace torvak::net {
namespace {

constexpr int kAlphabetSize = static_cast<int>(JoinCode::kLetters.size());
// The largest multiple of the alphabet's size in a byte: bytes at or above it are drawn again.
constexpr int kUnbiasedBytes = 256 / kAlphabetSize * kAlphabetSize;

bool inAlphabet(char c) {
  return JoinCode::kLetters.find(c) != std::string_view::npos;
}

}  // namespace

std::string formatJoinCode(const JoinCode& code) {
  std::string text(code.letters.begin(), code.letters.end());
  text.insert(JoinCode::kGroup, 1, '-');
  return text;
}

std::optional<JoinCode> parseJoinCode(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  JoinCode code;
  int count = 0;
  bool separatorSeen = false;
  for (char c : text) {
    const bool separator = c == '-' || c == ' ';
    // One dash or space is skipped, and only after exactly five letters; anywhere else, or a
    // second time, it reaches the alphabet test below and fails.
    if (separator && count == JoinCode::kGroup && !separatorSeen) {
      separatorSeen = true;
      continue;
    }
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The count is tested first, so an eleventh letter is refused before it could be written past
    // the array.
    if (count == JoinCode::kLength || !inAlphabet(c)) return std::nullopt;
    code.letters[static_cast<std::size_t>(count++)] = c;
  }
  if (count != JoinCode::kLength) return std::nullopt;
  return code;
}

bool sameJoinCode(const JoinCode& a, const JoinCode& b) {
  // Differences are gathered with no early exit, and volatile keeps the compiler from adding one.
  volatile unsigned difference = 0;
  for (std::size_t i = 0; i < a.letters.size(); ++i) {
    difference = difference | static_cast<unsigned char>(a.letters[i] ^ b.letters[i]);
  }
  return difference == 0;
}

std::optional<JoinCode> joinCodeFromBytes(std::span<const std::uint8_t> randomBytes) {
  JoinCode code;
  int count = 0;
  for (const std::uint8_t byte : randomBytes) {
    if (count == JoinCode::kLength) break;
    // With 23 letters the limit is 253: byte 252 gives 252 % 23 = 22, a Z, while 253 to 255 are
    // skipped because they would favour A, B and C.
    if (byte >= kUnbiasedBytes) continue;
    code.letters[static_cast<std::size_t>(count++)] = JoinCode::kLetters[byte % kAlphabetSize];
  }
  if (count != JoinCode::kLength) return std::nullopt;
  return code;
}

std::optional<JoinCode> newJoinCode() {
  // 3 of every 256 bytes are drawn again, so 64 bytes as good as always give ten letters.
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::array<std::uint8_t, 64> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
      const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
      if (got < 0) {
        // A signal interrupted the call before it gave bytes, so it is simply made again.
        if (errno == EINTR) continue;
        return std::nullopt;
      }
      filled += static_cast<std::size_t>(got);
    }
    if (auto code = joinCodeFromBytes(bytes)) return code;
  }
  return std::nullopt;
}

}  // namespace torvak::net
