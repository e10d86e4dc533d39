// The pictures the page must show, made by the VGA rasteriser from the program itself running
// headless: the browser test compares its canvas with them.
//
//     web_reference_pictures FOLDER
//
// writes instructions.png (choice 2's first page), result.png (a one-player game's result),
// scores.png (the table that game leaves, its player first) and title_en.png (the title screen
// in English); for the saved game's test last_turn.sav (that game saved at its last "Druk op een
// toets"), resume.png (choice 1 offering it), players.png (choice 1 without it) and
// disk_error.png (the disk-error box).
#include <cstdio>
#include <filesystem>
#include <string>

#include "console/vga/png_file.h"
#include "console/vga/vga_rasteriser.h"
#include "scenarios/game_scenario.h"

namespace {

using namespace torvak;
using namespace torvak::testing;

bool save(const std::string& path, const TextScreen& screen) {
  if (writePngFile(path, rasteriseScreen(screen, {}))) return true;
  std::fprintf(stderr, "web_reference_pictures: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: web_reference_pictures FOLDER\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  Scenario instructions;
  instructions.type("2");
  if (!save(folder + "/instructions.png", instructions.screen())) return 1;
  Scenario english({.language = *languageWithCode("en")});
  if (!save(folder + "/title_en.png", english.screen())) return 1;

  TemporaryDirectory data;
  std::FILE* scores = std::fopen((data.path() / "TORVAK.HS").c_str(), "wb");
  if (scores == nullptr || std::fclose(scores) != 0) return 1;
  Scenario game({.seed = 7, .dataDirectory = data.path()});
  startGame(game, {"Ann"});
  for (int turn = 1; turn <= 50; ++turn) {
    throwFiveTimes(game);
    if (turn == 50) {
      // Offered in a copy of the folder: the game under way holds its own.
      TemporaryDirectory copy;
      std::error_code failed;
      for (const char* file : {"TORVAK.HS", "TORVAK.SAV"}) {
        if (!std::filesystem::copy_file(data.path() / file, copy.path() / file, failed)) return 1;
      }
      if (!std::filesystem::copy_file(data.path() / "TORVAK.SAV", folder + "/last_turn.sav",
                                      std::filesystem::copy_options::overwrite_existing, failed)) {
        return 1;
      }
      Scenario offered({.seed = 7, .dataDirectory = copy.path()});
      offered.type("1");
      if (!save(folder + "/resume.png", offered.screen())) return 1;
    }
    game.press(kEnter);
  }
  if (!save(folder + "/result.png", game.screen())) return 1;
  game.press(kEnter);
  if (!save(folder + "/scores.png", game.screen())) return 1;
  Scenario players({.seed = 7, .dataDirectory = data.path()});
  players.type("1");
  if (!save(folder + "/players.png", players.screen())) return 1;
  Scenario noScores;
  noScores.type("3");
  return save(folder + "/disk_error.png", noScores.screen()) ? 0 : 1;
}
