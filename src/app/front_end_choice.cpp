/*
 * Turns four facts about the process and a wish into one front end, or into None with a message
 * saying why. An explicit wish is settled inside the switch; Automatic alone leaves it for the
 * order of preference below. Nothing is opened here, so the caller still has to carry the choice
 * out.
 */
#include "app/front_end_choice.h"

namespace torvak {
namespace {

constexpr const char* kNeedsTerminal =
    "TORVAK needs a terminal: standard input and output must both be one.";
constexpr const char* kNeedsTerminalOrDisplay =
    "TORVAK needs a terminal (standard input and output must both be one) or a display for its "
    "window (DISPLAY or WAYLAND_DISPLAY).";
constexpr const char* kNoWindow = "this TORVAK was built without its window (SDL2 was missing).";

FrontEndChoice none(std::string message) {
  return {.kind = FrontEndKind::None, .message = std::move(message)};
}

}  // namespace

FrontEndChoice chooseFrontEnd(const FrontEndSituation& situation) {
  const bool onTerminal = situation.stdinIsTerminal && situation.stdoutIsTerminal;
  switch (situation.wanted) {
    case FrontEndWanted::Terminal:
      return onTerminal ? FrontEndChoice{.kind = FrontEndKind::Terminal} : none(kNeedsTerminal);
    case FrontEndWanted::Window:
      if (!situation.windowBuilt) return none(kNoWindow);
      // A wish for the window is granted even when displayAvailable is false; only a program built
      // without the window refuses it.
      return {.kind = FrontEndKind::Window, .terminalAsFallback = onTerminal};
    case FrontEndWanted::Automatic:
      break;
  }
  if (onTerminal) return {.kind = FrontEndKind::Terminal};
  if (situation.displayAvailable && situation.windowBuilt) return {.kind = FrontEndKind::Window};
  return none(situation.windowBuilt ? kNeedsTerminalOrDisplay : kNeedsTerminal);
}

bool namesDisplay(const char* value) {
  return value != nullptr && *value != '\0';
}

}  // namespace torvak
