#pragma once

#include <memory>

#include "app/front_end_choice.h"
#include "app/options.h"
#include "console/clock.h"
#include "console/front_end.h"

namespace torvak {

// Whether this program was built with the window.
bool windowBuilt();

// The front end the choice names. A window that cannot be opened is reported on stderr; the
// terminal takes over where the choice allows, otherwise WindowUnavailable ends the program.
std::unique_ptr<FrontEnd> openFrontEnd(const FrontEndChoice& choice, const RealClock& clock,
                                       const Options& options);

// Thrown when the window was asked for and cannot be had; the reason is already on stderr.
struct WindowNotOpened {};

}  // namespace torvak
