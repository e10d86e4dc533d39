#include "console/terminal/key_decoder.h"

#include <array>

#include "console/cp437.h"

namespace torvak {
namespace {

using Skipping = KeyDecoder::Skipping;

constexpr char kEsc = 0x1B;
constexpr char kBell = 0x07;
constexpr char kCancel = 0x18;
constexpr char kSubstitute = 0x1A;
// Longer than any key sequence a terminal sends; a longer one is no key and is passed over to
// its end instead of being held.
constexpr std::size_t kLongestSequence = 32;
constexpr int kMouseReportBytes = 3;  // button, column, row

const Key kUnknownKey = extendedKey(scancode::kUnknown);

struct Decoded {
  enum class Status { Key, Incomplete, NoKey } status = Status::Key;
  Key key;
  std::size_t length = 0;
  // For NoKey: what follows the `length` bytes and belongs to them.
  Skipping then = Skipping::Nothing;
};

Decoded incomplete() {
  return {Decoded::Status::Incomplete, {}, 0};
}
Decoded decoded(Key key, std::size_t length) {
  return {Decoded::Status::Key, std::move(key), length};
}
Decoded noKey(std::size_t length, Skipping then = Skipping::Nothing) {
  return {Decoded::Status::NoKey, {}, length, then};
}

// Modifier parameter of xterm-style sequences (ESC [ 1 ; m X): 1 or none is no modifier, 2 is
// Shift. The PC gives Shift with these keys the same code; Ctrl and Alt give codes the game
// never uses, so those keys are refused.
Key modified(std::uint8_t scan, int modifier) {
  if (modifier > 2) return kUnknownKey;
  return extendedKey(scan);
}

// The scan code of function key F1 + `offset` (F1 to F10).
std::uint8_t functionKeyScan(int offset) {
  return static_cast<std::uint8_t>(scancode::kF1 + offset);
}

Key tildeKey(int number, int modifier) {
  switch (number) {
    case 1:
    case 7:
      return modified(scancode::kHome, modifier);
    case 2:
      return modified(scancode::kInsert, modifier);
    case 3:
      return modified(scancode::kDelete, modifier);
    case 4:
    case 8:
      return modified(scancode::kEnd, modifier);
    case 5:
      return modified(scancode::kPageUp, modifier);
    case 6:
      return modified(scancode::kPageDown, modifier);
    default:
      break;
  }
  if (number >= 11 && number <= 15) return modified(functionKeyScan(number - 11), modifier);
  if (number >= 17 && number <= 21) return modified(functionKeyScan(5 + (number - 17)), modifier);
  return kUnknownKey;
}

// Keys named by the final letter of CSI and SS3 sequences alike.
std::optional<std::uint8_t> letterScan(char final) {
  switch (final) {
    case 'A':
      return scancode::kUp;
    case 'B':
      return scancode::kDown;
    case 'C':
      return scancode::kRight;
    case 'D':
      return scancode::kLeft;
    case 'H':
      return scancode::kHome;
    case 'F':
      return scancode::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return static_cast<std::uint8_t>(scancode::kF1 + (final - 'P'));
    default:
      return std::nullopt;
  }
}

struct Parameters {
  std::array<int, 2> values{0, 0};
  int count = 0;
  bool privateMarker = false;
};

Parameters parseParameters(std::string_view text) {
  Parameters p;
  if (text.empty()) return p;
  p.count = 1;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (p.count <= 2) {
        int& v = p.values[p.count - 1];
        if (v < 10000) v = v * 10 + (c - '0');
      }
    } else if (c == ';' || c == ':') {
      ++p.count;
    } else {
      p.privateMarker = true;  // < = > ?
    }
  }
  return p;
}

Key csiKey(std::string_view parameterText, char final) {
  const Parameters p = parseParameters(parameterText);
  if (p.privateMarker) return kUnknownKey;
  const int modifier = p.count >= 2 ? p.values[1] : 1;
  if (final == '~') return tildeKey(p.values[0], modifier);
  // rxvt: ESC [ n $ is Shift with key n; ESC [ n ^ and ESC [ n @ are Ctrl.
  if (final == '$') return tildeKey(p.values[0], 2);
  // rxvt: ESC [ a..d are Shift with the arrows.
  if (final >= 'a' && final <= 'd') return extendedKey(*letterScan(final - 'a' + 'A'));
  if (auto scan = letterScan(final)) return modified(*scan, modifier);
  return kUnknownKey;
}

Key ss3Key(std::string_view parameterText, char final) {
  const Parameters p = parseParameters(parameterText);
  const int modifier = p.count >= 1 && p.values[0] > 0 ? p.values[0] : 1;
  if (auto scan = letterScan(final)) return modified(*scan, modifier);
  // The numeric keypad in application mode.
  if (final == 'M') return characterKey(keycode::kEnter);
  constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') return characterKey(kKeypad[final - 'j']);
  if (final == 'X') return characterKey('=');
  return kUnknownKey;
}

// A control sequence from byte `start` (just after ESC [ or ESC O): parameter bytes, then one
// final byte. Anything out of place ends it as an unknown key.
Decoded decodeSequence(std::string_view bytes, std::size_t start, bool ss3) {
  std::size_t i = start;
  while (i < bytes.size()) {
    if (i >= kLongestSequence) return noKey(i, Skipping::ControlSequence);
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x30 && b <= 0x3F) {
      ++i;
      continue;
    }
    const std::string_view parameters = bytes.substr(start, i - start);
    if ((b >= 0x40 && b <= 0x7E) || (b >= 0x20 && b <= 0x2F)) {
      const char final = static_cast<char>(b);
      if (!ss3 && final == 'M' && parameters.empty()) {
        return noKey(i + 1, Skipping::MouseReport);  // X10: three raw bytes follow
      }
      if (!ss3 && (final == 'M' || final == 'm') && parameters.starts_with('<')) {
        return noKey(i + 1);  // SGR mouse report
      }
      return decoded(ss3 ? ss3Key(parameters, final) : csiKey(parameters, final), i + 1);
    }
    return decoded(kUnknownKey, i);  // a control byte or ESC cuts it short
  }
  return incomplete();
}

// Introducers of strings that run to a terminator: DCS, SOS, OSC, PM, APC.
bool startsString(char second) {
  return second == 'P' || second == 'X' || second == ']' || second == '^' || second == '_';
}

Decoded decodeEscape(std::string_view bytes) {
  if (bytes.size() < 2) return incomplete();
  const char second = bytes[1];
  if (second == '[') {
    if (bytes.size() < 3) return incomplete();
    if (bytes[2] == '[') {  // Linux console: ESC [ [ A..E are F1..F5
      if (bytes.size() < 4) return incomplete();
      const char c = bytes[3];
      if (c >= 'A' && c <= 'E') return decoded(extendedKey(functionKeyScan(c - 'A')), 4);
      return decoded(kUnknownKey, 4);
    }
    return decodeSequence(bytes, 2, false);
  }
  if (second == 'O') {
    if (bytes.size() < 3) return incomplete();
    return decodeSequence(bytes, 2, true);
  }
  // Alone, these are Esc and a letter typed quickly (Alt with it, on many terminals); with more
  // bytes right behind them they begin a string.
  if (startsString(second)) {
    if (bytes.size() < 3) return incomplete();
    return noKey(2, Skipping::String);
  }
  // Esc followed by anything else: a quick Esc and then the next key, not Alt (the PC game has
  // no use for Alt, and a fast player's Esc must not be lost).
  return decoded(characterKey(keycode::kEscape), 1);
}

std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool validContinuation(unsigned char lead, std::size_t index, unsigned char b) {
  if ((b & 0xC0) != 0x80) return false;
  if (index != 1) return true;
  // No overlong forms, no surrogates, nothing above U+10FFFF.
  if (lead == 0xE0) return b >= 0xA0;
  if (lead == 0xED) return b < 0xA0;
  if (lead == 0xF0) return b >= 0x90;
  if (lead == 0xF4) return b < 0x90;
  return true;
}

Decoded decodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = utf8Length(lead);
  if (length == 0) return decoded(kUnknownKey, 1);
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return incomplete();
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!validContinuation(lead, i, b)) return decoded(kUnknownKey, i);
    codePoint = (codePoint << 6) | (b & 0x3F);
  }
  const auto cp437Code = unicodeToCp437(codePoint);
  if (!cp437Code) return decoded(kUnknownKey, length);
  return decoded(characterKey(static_cast<char>(*cp437Code)), length);
}

Decoded decodeOne(std::string_view bytes) {
  const auto b = static_cast<unsigned char>(bytes[0]);
  if (b == kEsc) return decodeEscape(bytes);
  if (b == 127 || b == 8) return decoded(characterKey(keycode::kBackspace), 1);
  if (b == '\r' || b == '\n') return decoded(characterKey(keycode::kEnter), 1);
  if (b == 0) return decoded(kUnknownKey, 1);
  if (b < 0x80) return decoded(characterKey(static_cast<char>(b)), 1);
  return decodeUtf8(bytes);
}

// What an unfinished sequence means once nothing more is coming.
void giveUp(std::string_view bytes, std::vector<Key>& keys) {
  if (bytes.empty()) return;
  if (bytes[0] == kEsc && bytes.size() <= 2) {
    keys.push_back(characterKey(keycode::kEscape));
    if (bytes.size() == 2) keys.push_back(characterKey(bytes[1]));  // the '[' or 'O' typed after it
    return;
  }
  keys.push_back(kUnknownKey);
}

}  // namespace

// Passes over bytes of the sequence being skipped and gives how many belong to it; skipping_
// goes back to Nothing where the sequence ends.
std::size_t KeyDecoder::skip(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && skipping_ != Skipping::Nothing) {
    const char c = bytes[i];
    const auto b = static_cast<unsigned char>(c);
    switch (skipping_) {
      case Skipping::ControlSequence:
        if (b >= 0x20 && b <= 0x7E) {
          ++i;
          if (b >= 0x40) skipping_ = Skipping::Nothing;  // the final byte
        } else {
          skipping_ = Skipping::Nothing;  // a control byte cuts it short and counts itself
        }
        break;
      case Skipping::String:
        if (c == kEsc) {
          // ESC \ ends the string; ESC with anything else ends it and begins a new sequence.
          if (i + 1 >= bytes.size()) return i;  // the ESC waits for the byte after it
          skipping_ = Skipping::Nothing;
          if (bytes[i + 1] == '\\') i += 2;
        } else {
          ++i;
          if (c == kBell || c == kCancel || c == kSubstitute) skipping_ = Skipping::Nothing;
        }
        break;
      case Skipping::MouseReport:
        ++i;
        if (--mouseBytesLeft_ == 0) skipping_ = Skipping::Nothing;
        break;
      case Skipping::Nothing:
        break;
    }
  }
  return i;
}

std::vector<Key> KeyDecoder::feed(std::string_view bytes, std::int64_t nowMs) {
  std::vector<Key> keys = expire(nowMs);
  if (bytes.empty()) return keys;
  pending_.append(bytes);
  lastByteMs_ = nowMs;
  std::size_t used = 0;
  while (used < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(used);
    if (skipping_ != Skipping::Nothing) {
      const std::size_t skipped = skip(rest);
      used += skipped;
      if (skipping_ != Skipping::Nothing) break;  // the rest comes with a later read
      continue;
    }
    Decoded d = decodeOne(rest);
    if (d.status == Decoded::Status::Incomplete) break;
    if (d.status == Decoded::Status::Key) keys.push_back(std::move(d.key));
    used += d.length;
    skipping_ = d.then;
    mouseBytesLeft_ = kMouseReportBytes;
  }
  pending_.erase(0, used);
  return keys;
}

std::vector<Key> KeyDecoder::expire(std::int64_t nowMs) {
  std::vector<Key> keys;
  if (!deadlineMs() || nowMs < *deadlineMs()) return keys;
  // A sequence that is no key and was cut off for good leaves nothing.
  if (skipping_ == Skipping::Nothing) giveUp(pending_, keys);
  skipping_ = Skipping::Nothing;
  pending_.clear();
  return keys;
}

std::optional<std::int64_t> KeyDecoder::deadlineMs() const {
  if (pending_.empty() && skipping_ == Skipping::Nothing) return std::nullopt;
  return lastByteMs_ + kEscapeDelayMs;
}

}  // namespace torvak
