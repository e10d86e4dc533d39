#include "console/vga/vga_palette.h"

#include <array>

namespace torvak {
namespace {

constexpr std::array<std::uint32_t, 16> kVgaColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr std::uint32_t kMonoBlack = 0x000000;
constexpr std::uint32_t kMonoNormal = 0xAAAAAA;
constexpr std::uint32_t kMonoBright = 0xFFFFFF;

// The monochrome adapter knows only a few looks: black on light grey is reverse video, a black
// foreground on anything else shows nothing, every other colour is normal or (with bit 3) bright
// on black, and foreground 1 is underlined.
VgaCellColours monochromeColours(int foreground, int background) {
  VgaCellColours look;
  const int base = foreground & 7;
  if (base == 0) {
    look.background = background == 7 ? kMonoNormal : kMonoBlack;
    look.foreground = kMonoBlack;
    return look;
  }
  look.foreground = (foreground & 8) != 0 ? kMonoBright : kMonoNormal;
  look.background = kMonoBlack;
  look.underline = base == 1;
  return look;
}

}  // namespace

std::uint32_t vgaColour(int pcColour) {
  return kVgaColours[pcColour & 15];
}

VgaCellColours vgaCellColours(std::uint8_t attribute, VgaDisplay display) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  VgaCellColours look;
  if (display == VgaDisplay::Monochrome) {
    look = monochromeColours(foreground, background);
  } else {
    look.foreground = vgaColour(foreground);
    look.background = vgaColour(background);
  }
  look.blink = (attribute & 0x80) != 0;
  return look;
}

}  // namespace torvak
