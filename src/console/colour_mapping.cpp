#include "console/colour_mapping.h"

#include <array>

namespace torvak {
namespace {

// Nearest xterm-256 colours to the CGA palette (brown is AA5500, not dark yellow).
constexpr std::array<int, 16> kXterm256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                           240, 63, 83, 87, 203, 207, 227, 231};

constexpr std::array<int, 16> kCgaRgb = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Sixteen and more colours: every foreground on every background, pair 1 + fg + 16 * bg.
constexpr int kFullPairs = 16 * 8;
// Eight colours usually come with only 64 pairs (63 usable), too few for 8 x 8; a foreground
// equal to its background shows nothing, so those pairs are left out: 8 x 7.
constexpr int kEightPairs = 8 * 7;

int eightPair(int foreground, int background) {
  return 1 + background * 7 + (foreground < background ? foreground : foreground - 1);
}

CellLook monochromeLook(int foreground, int background) {
  CellLook look;
  // As a monochrome adapter shows it: any background is reverse video, bright is bold.
  look.reverse = background != 0;
  look.blank = (foreground & 7) == background;
  look.bold = (foreground & 8) != 0 && !look.blank;
  return look;
}

CellLook eightColourLook(int foreground, int background) {
  CellLook look;
  int base = foreground & 7;
  look.bold = (foreground & 8) != 0;
  if (base == background) {
    if (!look.bold) {
      look.blank = true;
      base = (background + 1) % 8;
    } else {
      // A bright colour on its own dark form (dark grey on black) cannot be had with bold
      // alone; light grey, or black on light grey, stays readable.
      base = background == 7 ? 0 : 7;
      look.bold = false;
    }
  }
  look.pair = eightPair(base, background);
  return look;
}

}  // namespace

ColourDepth chooseColourDepth(const ColourSupport& s) {
  if (s.noColourWanted || !s.hasColours || s.colours < 8 || s.colourPairs <= kEightPairs) {
    return ColourDepth::Monochrome;
  }
  if (s.colours < 16 || s.colourPairs <= kFullPairs) return ColourDepth::Eight;
  if (s.colours < 256) return ColourDepth::Sixteen;
  if (s.colours == 256) return ColourDepth::Xterm256;
  return ColourDepth::Direct;
}

int ansiColour(int pc) {
  return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8);
}

int xterm256Colour(int pc) {
  return kXterm256[pc & 15];
}

int cgaRgb(int pc) {
  return kCgaRgb[pc & 15];
}

CellLook cellLook(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  CellLook look;
  switch (depth) {
    case ColourDepth::Monochrome:
      look = monochromeLook(foreground, background);
      break;
    case ColourDepth::Eight:
      look = eightColourLook(foreground, background);
      break;
    case ColourDepth::Sixteen:
    case ColourDepth::Xterm256:
    case ColourDepth::Direct:
      look.pair = 1 + foreground + 16 * background;
      break;
  }
  look.blink = (attribute & 0x80) != 0;
  return look;
}

std::vector<PairColours> colourPairs(ColourDepth depth) {
  std::vector<PairColours> pairs;
  switch (depth) {
    case ColourDepth::Monochrome:
      pairs.resize(1);
      break;
    case ColourDepth::Eight:
      pairs.resize(1 + kEightPairs);
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 8; ++fg) {
          if (fg != bg) pairs[eightPair(fg, bg)] = {ansiColour(fg), ansiColour(bg)};
        }
      }
      break;
    case ColourDepth::Sixteen:
    case ColourDepth::Xterm256:
    case ColourDepth::Direct: {
      const auto colour = depth == ColourDepth::Sixteen    ? ansiColour
                          : depth == ColourDepth::Xterm256 ? xterm256Colour
                                                           : cgaRgb;
      pairs.resize(1 + kFullPairs);
      for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 16; ++fg) pairs[1 + fg + 16 * bg] = {colour(fg), colour(bg)};
      }
      break;
    }
  }
  return pairs;
}

}  // namespace torvak
