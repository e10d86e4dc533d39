#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace torvak::net {

// The secret a device presents before it sees anything: ten letters from an alphabet without
// look-alikes (no I, O or Q), about 45 bits, shown as two groups a person can read out:
// "KTVZM-HPBXR".
struct JoinCode {
  static constexpr std::string_view kLetters = "ABCDEFGHJKLMNPRSTUVWXYZ";
  static constexpr int kLength = 10;
  static constexpr int kGroup = 5;
  std::array<char, kLength> letters{};
};

std::string formatJoinCode(const JoinCode& code);

// Accepts what a person types: lower case, the dash left out or typed as a space, spaces
// around it.
std::optional<JoinCode> parseJoinCode(std::string_view text);

// Compares in a time that does not depend on where the codes differ.
bool sameJoinCode(const JoinCode& a, const JoinCode& b);

// A code from random bytes, each letter drawn without bias; none when the bytes ran out first.
std::optional<JoinCode> joinCodeFromBytes(std::span<const std::uint8_t> randomBytes);

// A fresh code from the operating system's random source; none when it gives no bytes.
std::optional<JoinCode> newJoinCode();

}  // namespace torvak::net
