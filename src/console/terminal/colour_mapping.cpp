#include "console/terminal/colour_mapping.h"

#include <array>

namespace torvak {
namespace {

constexpr std::array<int, 16> kCgaRgb = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                         0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                         0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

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
    } else {
      // A bright colour on its own dark form (dark grey on black) cannot be had with bold
      // alone; light grey, or black on light grey, stays readable.
      base = background == 7 ? 0 : 7;
      look.bold = false;
    }
  }
  look.foreground = ansiColour(base);
  look.background = ansiColour(background);
  return look;
}

}  // namespace

ColourDepth chooseColourDepth(const ColourSupport& s) {
  if (s.noColourWanted || !s.canSetColours || s.colours < 8) return ColourDepth::Monochrome;
  if (s.colours < 16) return ColourDepth::Eight;
  if (s.colours <= 256) return ColourDepth::Sixteen;
  return ColourDepth::Direct;
}

int ansiColour(int pc) {
  return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2) | (pc & 8);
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
      look.foreground = ansiColour(foreground);
      look.background = ansiColour(background);
      break;
    case ColourDepth::Direct:
      look.foreground = cgaRgb(foreground);
      look.background = cgaRgb(background);
      break;
  }
  look.blink = (attribute & 0x80) != 0;
  return look;
}

}  // namespace torvak
