/*
 * Copies printable ASCII and spells any other byte as four characters: a newline, 0x0A, becomes
 * \x0a.
 */
#include "app/printable.h"

namespace torvak {

std::string printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would otherwise give a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return shown;
}

}  // namespace torvak
