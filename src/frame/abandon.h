#pragma once

namespace torvak {

// Thrown to abandon whatever activity is under way; the main loop catches it and shows the menu.
struct ReturnToMainMenu {};

[[noreturn]] inline void returnToMainMenu() {
  throw ReturnToMainMenu{};
}

}  // namespace torvak
