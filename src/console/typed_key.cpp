/*
 * Turns a typed code point into a key, keeping codes below 32 and 127 from the CP437 lookup.
 */
#include "console/typed_key.h"

#include "console/cp437.h"

namespace torvak {

Key typedKey(char32_t codePoint) {
  const auto cp437Code =
      codePoint >= 32 && codePoint != 127 ? unicodeToCp437(codePoint) : std::nullopt;
  return cp437Code ? characterKey(static_cast<char>(*cp437Code)) : extendedKey(scancode::kUnknown);
}

}  // namespace torvak
