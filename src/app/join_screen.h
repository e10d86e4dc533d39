#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"

// What a joining device shows of its own, before and beside the host's screen.
namespace torvak {

// `cp437Text` cut at blanks into lines of at most `width` columns (a longer word is cut).
std::vector<std::string> wrapText(std::string_view cp437Text, int width);

// A box with `cp437Lines` centred on the screen, over what it shows, in the colours of the
// game's message boxes (black on light grey in monochrome).
void drawNoticeBox(TextScreen& screen, const std::vector<std::string>& cp437Lines, bool monochrome);

// The screen while the device has not reached the host yet.
TextScreen connectingScreen(std::string_view hostAndPort, bool monochrome);

}  // namespace torvak
