// Pictures of the game for the README, made by the VGA rasteriser from the program itself running
// headless with a fixed seed:
//
//     build/tools/vga_screenshot [FOLDER]
//
// writes FOLDER/torvak-title.png (the title screen with the menu) and FOLDER/torvak-game.png
// (a two-player game after a few throws). FOLDER is docs/ when not given.
#include <cstdio>
#include <string>

#include "console/vga/png_file.h"
#include "console/vga/vga_rasteriser.h"
#include "scenarios/game_scenario.h"

namespace {

using namespace torvak;
using namespace torvak::testing;

bool save(const std::string& path, const TextScreen& screen) {
  if (!writePngFile(path, rasteriseScreen(screen, {}))) {
    std::fprintf(stderr, "vga_screenshot: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "docs";
  Scenario title;
  if (!save(folder + "/torvak-title.png", title.screen())) return 1;

  Scenario game({.seed = 4});
  startGame(game, {"Renée", "Bram"});
  rigNextThrow(game, {3, 5, 5, 2, 6});
  game.press(kEnter);
  game.type("23");
  rigNextThrow(game, {5, 1, 4});
  game.press(kEnter);
  game.type("4");
  return save(folder + "/torvak-game.png", game.screen()) ? 0 : 1;
}
