#pragma once

#include "console/vga/vga_image.h"

namespace torvak {

// The program's icon: one die as the game draws it, a box of 11 x 5 text cells with single lines
// and five pips, white on blue, in the VGA's own font and colours: 99 x 80 pixels.
RgbImage dieIconPicture();

// The die for a square icon of `size` pixels (the window's, and the desktop's in every size): as
// tall as the VGA's 4:3 monitor makes it, so square but for a few pixels, in a transparent
// margin. Each icon pixel takes the brightest colour of the die pixels whose centres it holds,
// so that lines and pips stay one pixel wide in the smallest sizes, or else the die pixel under
// its centre.
RgbaImage dieIcon(int size);

}  // namespace torvak
