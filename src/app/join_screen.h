#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen.h"
#include "lang/language.h"

// What a joining device shows of its own, before and beside the host's screen.
namespace torvak {

// `cp437Text` cut at blanks into lines of at most `width` columns (a longer word is cut).
std::vector<std::string> wrapText(std::string_view cp437Text, int width);

// A box with `cp437Lines` centred on the screen, over what it shows, in the colours of the
// game's message boxes (black on light grey in monochrome).
void drawNoticeBox(TextScreen& screen, const std::vector<std::string>& cp437Lines, bool monochrome);

// The screen while the device has not reached the host yet.
TextScreen connectingScreen(std::string_view hostAndPort, bool monochrome, Language language);

// The device's own words over the host's screen, in code page 437.
std::string connectionLostText(Language language);
std::string seatTakenText(Language language, int seat);

// What the device does once the host's table has ended.
enum class AfterTheEnd {
  Waiting,  // tries again now and then, until the table opens again or a key is pressed
  NotBack,  // another table is open there now: goes at the next key
};

// The box's lines then: the host's words (`hostWords`, code page 437, wrapped), then what the
// device does.
std::vector<std::string> tableEndLines(Language language, std::string_view hostWords,
                                       AfterTheEnd after);

}  // namespace torvak
