#pragma once

#include <cstdint>

// The colours a VGA card shows in text mode, for the colour and the monochrome display.
namespace torvak {

enum class VgaDisplay { Colour, Monochrome };

// PC colour 0-15 as 0xRRGGBB: components 00, 55, AA and FF, brown AA5500.
std::uint32_t vgaColour(int pcColour);

// How one attribute byte draws a cell.
struct VgaCellColours {
  std::uint32_t foreground = 0;
  std::uint32_t background = 0;
  bool underline = false;  // the monochrome display's foreground 1
  bool blink = false;
  friend bool operator==(const VgaCellColours&, const VgaCellColours&) = default;
};

VgaCellColours vgaCellColours(std::uint8_t attribute, VgaDisplay display);

}  // namespace torvak
