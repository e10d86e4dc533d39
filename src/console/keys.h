#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

// Keys as the game sees them: one CP437 character, or code 0 followed by a PC scan code for an
// extended key. An empty key means no key was waiting.
namespace torvak {

using Key = std::string;

namespace keycode {
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;
inline constexpr char kEnter = 13;
inline constexpr char kEscape = 27;
}  // namespace keycode

namespace scancode {
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
// Given to keys the terminal sends that the PC keyboard has no code for: every screen refuses it.
inline constexpr std::uint8_t kUnknown = 0;
}  // namespace scancode

inline Key characterKey(char c) {
  return Key(1, c);
}
inline Key extendedKey(std::uint8_t scan) {
  return Key{'\0', static_cast<char>(scan)};
}
inline bool isExtended(std::string_view key) {
  return key.size() == 2 && key[0] == '\0';
}
inline bool isExtended(std::string_view key, std::uint8_t scan) {
  return isExtended(key) && static_cast<std::uint8_t>(key[1]) == scan;
}
inline bool isCharacter(std::string_view key, char c) {
  return key.size() == 1 && key[0] == c;
}

// The keyboard buffer. Like the PC's it holds a limited number of keys; a burst beyond that is
// dropped rather than replayed long after the player stopped typing.
class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 15;

  void push(Key key) {
    if (key.empty() || keys_.size() >= kCapacity) return;
    keys_.push_back(std::move(key));
  }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  Key pop() {
    if (keys_.empty()) return {};
    Key key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  void clear() { keys_.clear(); }

 private:
  std::deque<Key> keys_;
};

}  // namespace torvak
