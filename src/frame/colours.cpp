/*
 * Looks the style up in the table chosen at start-up and sets the console's colours.
 */
#include "frame/colours.h"

namespace torvak {

void setColourStyle(Program& program, ColourStyleName style) {
  const ColourStyle& colours = colourStyle(program.frame.colourStyles, style);
  program.console.setColours(colours.foreground, colours.background);
}

}  // namespace torvak
