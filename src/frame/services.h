#pragma once

#include <string>
#include <string_view>

#include "frame/program.h"

// Small services every screen of the program uses.
namespace torvak {

// Records a failed operation; 242 ends the program at once (it is thrown as std::bad_alloc).
void handleTrappedError(Program& program, int errorNumber);

// The speaker's operations with their failures sent to the error trap.
void sound(Program& program, double freqHz, double ticks);
void playMusic(Program& program, std::string_view text);

// Colours of colour style 1..6.
void setColourStyle(Program& program, int style);

// Seeds the dice: from the time of day, or from --seed and the number of earlier seedings.
void reseedRandom(Program& program);

// `value` right-aligned in `width` columns, like a "###" print pattern. A value that does not fit
// is shown whole, as the pattern would.
std::string rightAligned(long long value, int width);
std::string spaces(int count);
// `count` copies of one CP437 character.
std::string repeated(std::uint8_t ch, int count);

}  // namespace torvak
