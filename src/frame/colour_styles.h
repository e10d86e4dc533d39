#pragma once

#include <array>

namespace torvak {

enum class DisplayKind { Monochrome, Colour };

struct ColourStyle {
  int foreground = 7;
  int background = 0;
};

// The six colour styles, named for what they colour; their values are the styles' numbers.
enum class ColourStyleName {
  Frame = 1,   // the title screen's frame and what is written inside it, the game's side panel
  Card,        // the score card with its arrow and animations
  Heading,     // the turn and program-name boxes, the instructions' heading and key line
  Dice,        // the die boxes and pips
  MessageBox,  // the abort question and the disk-error box
  ScorePanel,  // the players' names and scores, a held die's label on a colour display
};

inline constexpr int kColourStyleCount = 6;

// Colour styles 1..6, filled once at start-up for the display kind; index 0 carries nothing.
struct ColourStyles {
  std::array<ColourStyle, kColourStyleCount + 1> styles{};
};

ColourStyles colourStylesFor(DisplayKind kind);
const ColourStyle& colourStyle(const ColourStyles& styles, ColourStyleName style);

}  // namespace torvak
