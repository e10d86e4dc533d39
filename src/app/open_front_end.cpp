#include "app/open_front_end.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/outside_texts.h"
#include "console/terminal/terminal_front_end.h"
#if defined(TORVAK_HAVE_WINDOW)
#include "console/window/window_front_end.h"
#endif

namespace torvak {

#if defined(TORVAK_HAVE_WINDOW)
namespace {

// SDL's messages may quote the environment (a driver named in SDL_VIDEODRIVER): nothing in them
// may act on the terminal.
std::string printableAscii(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return shown;
}

}  // namespace
#endif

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
                   printableAscii(unavailable.message).c_str());
      if (!choice.terminalAsFallback) throw WindowNotOpened{};
    }
#else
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
