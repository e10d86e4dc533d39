#pragma once

#include <cstdint>

// How the PC's attribute bytes look on a terminal. Pure, so every terminal kind can be checked
// without one.
namespace torvak {

// What the terminal can show, from poorest to richest. Sixteen covers every terminal whose
// setaf takes the colour numbers 0-15 (16 and 256 colours); direct terminals take colours as
// 24-bit RGB values, where numbers from 8 up are not palette entries.
enum class ColourDepth { Monochrome, Eight, Sixteen, Direct };

struct ColourSupport {
  bool canSetColours = false;   // terminfo setaf and setab
  int colours = 0;              // terminfo colors
  bool noColourWanted = false;  // NO_COLOR set or --mono
};

ColourDepth chooseColourDepth(const ColourSupport& support);

// The look of one cell: colours as the terminal's setaf and setab take them (-1, the terminal's
// own, in monochrome) and attributes. `blank` says the character must be shown as a space: its
// foreground would be invisible on the PC too, and the terminal may not be able to say so with
// colours.
struct CellLook {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  bool blank = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

CellLook cellLook(std::uint8_t attribute, ColourDepth depth);

// PC colour 0-15 as an ANSI colour number: the PC counts blue, green, red from bit 0, ANSI red,
// green, blue.
int ansiColour(int pcColour);
// PC colour 0-15 as its CGA RGB value (0xRRGGBB).
int cgaRgb(int pcColour);

}  // namespace torvak
