#pragma once

#include "console/vga/vga_image.h"

namespace torvak {

// The window's icon: a die showing four, drawn with the game's own pip glyph and colours.
RgbImage windowIconImage();

}  // namespace torvak
