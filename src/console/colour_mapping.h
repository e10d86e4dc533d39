#pragma once

#include <cstdint>
#include <vector>

// How the PC's attribute bytes look on a terminal. Pure, so every terminal kind can be checked
// without one.
namespace torvak {

// What the terminal can show, from poorest to richest. Direct terminals take colours as 24-bit
// RGB values rather than palette numbers.
enum class ColourDepth { Monochrome, Eight, Sixteen, Xterm256, Direct };

struct ColourSupport {
  bool hasColours = false;
  int colours = 0;              // terminfo colors
  int colourPairs = 0;          // terminfo pairs
  bool noColourWanted = false;  // NO_COLOR set or --mono
};

ColourDepth chooseColourDepth(const ColourSupport& support);

// The look of one cell: a colour pair (0, the terminal's own colours, in monochrome) and
// attributes. `blank` says the character must be shown as a space: its foreground would be
// invisible on the PC too, and the terminal may not be able to say so with colours.
struct CellLook {
  int pair = 0;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  bool blank = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

CellLook cellLook(std::uint8_t attribute, ColourDepth depth);

struct PairColours {
  int foreground = 0;
  int background = 0;
  friend bool operator==(const PairColours&, const PairColours&) = default;
};

// The colour pairs `depth` uses, indexed by pair number; entry 0 is the terminal's own and unused.
std::vector<PairColours> colourPairs(ColourDepth depth);

// PC colour 0-15 as an ANSI colour number: the PC counts blue, green, red from bit 0, ANSI red,
// green, blue.
int ansiColour(int pcColour);
// PC colour 0-15 as the nearest xterm-256 colour to the CGA palette.
int xterm256Colour(int pcColour);
// PC colour 0-15 as its CGA RGB value (0xRRGGBB).
int cgaRgb(int pcColour);

}  // namespace torvak
