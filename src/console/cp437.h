#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Code page 437 is the character set of the emulated screen. Every cell is shown through this
// table, so no byte of a name or key can ever reach the terminal as a control sequence.
namespace torvak {

// The Unicode code point that shows a CP437 byte. Byte 0 shows as a blank.
char32_t cp437ToUnicode(std::uint8_t byte);

// The CP437 byte for a code point, or nothing when CP437 has no such character.
// Control characters below 32 map to themselves.
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);

// A printable ASCII stand-in for a glyph, for terminals that take no UTF-8: box lines become
// '-', '=', '|' and '+', shades ':', '%' and '#', accented letters their plain letter.
char asciiApproximation(char32_t glyph);

// UTF-8 encoding of one code point.
std::string utf8Encode(char32_t codePoint);

// The code points of UTF-8 text (from the source or a catalogue, so well-formed).
std::u32string utf8Decode(std::string_view utf8);

// CP437 text written in the source as UTF-8 ("╔══╗", "Eén") turned into its bytes.
// Characters without a CP437 form become '?'.
std::string cp437(std::string_view utf8);

// CP437 bytes shown as UTF-8, for tests and messages.
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace torvak
