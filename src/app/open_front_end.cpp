/*
 * Builds the front end the choice names. A chosen window is tried first; if it cannot be had,
 * control either leaves by WindowNotOpened or falls through to the terminal at the end, which is
 * also the direct path when no window was chosen.
 */
#include "app/open_front_end.h"

#include <cstdio>

#include "app/outside_texts.h"
#include "app/printable.h"
#include "console/terminal/terminal_front_end.h"
#if defined(TORVAK_HAVE_WINDOW)
#include "console/window/window_front_end.h"
#endif

namespace torvak {

bool windowBuilt() {
#if defined(TORVAK_HAVE_WINDOW)
  return true;
#else
  return false;
#endif
}

std::unique_ptr<FrontEnd> openFrontEnd(const FrontEndChoice& choice, const RealClock& clock,
                                       const Options& options) {
  if (choice.kind == FrontEndKind::Window) {
#if defined(TORVAK_HAVE_WINDOW)
    try {
      return std::make_unique<WindowFrontEnd>(
          clock, VgaPictureOptions{.monochrome = options.monochrome, .blink = options.blink},
          options.scale);
    } catch (const WindowUnavailable& unavailable) {
      std::fprintf(stderr, "torvak: cannot open the window: %s\n",
                   printable(unavailable.message).c_str());
      // WindowNotOpened carries no text, so the reason is printed before it is thrown. With
      // terminalAsFallback set, execution goes on to the terminal below.
      if (!choice.terminalAsFallback) throw WindowNotOpened{};
    }
#else
    // A choice naming the window in a build without it is handled like a window that failed to
    // open.
    std::fputs("torvak: this program was built without its window\n", stderr);
    if (!choice.terminalAsFallback) throw WindowNotOpened{};
#endif
  }
  return std::make_unique<TerminalFrontEnd>(
      clock,
      TerminalOptions{.monochrome = options.monochrome,
                      .blink = options.blink,
                      .tooSmallMessage = tooSmallMessage(options.language.value_or(kDutch))});
}

}  // namespace torvak
