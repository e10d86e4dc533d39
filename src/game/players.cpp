#include "game/players.h"
#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/moment_scope.h"
#include "frame/screen_text.h"
#include "frame/title_screen.h"
#include "input/line_editor.h"

namespace torvak {
namespace {

constexpr int kNameLength = 15;

void blankQuestionArea(Program& program) {
  setColourStyle(program, ColourStyleName::Frame);
  for (int row = 11; row <= 22; ++row) program.console.printAt(row, 5, spaces(71));
}

}  // namespace

void askPlayerCount(Program& program, GameState& game) {
  Console& console = program.console;
  blankQuestionArea(program);
  console.printAt(14, 35, "1. 1 SPELER");
  console.printAt(15, 35, "2. 2 SPELERS");
  console.printAt(16, 35, "3. 3 SPELERS");
  console.printAt(17, 35, "4. 4 SPELERS");
  console.printAt(20, 30, "Kies het aantal spelers");
  const Key key = waitForAcceptedKey(
      program, [](const Key& k) { return digitKey(k, 1, kMaxPlayers).has_value(); },
      OnEscape::ReturnToMainMenu);
  game.playerCount = *digitKey(key, 1, kMaxPlayers);
}

void askPlayerNames(Program& program, GameState& game) {
  Console& console = program.console;
  blankQuestionArea(program);
  const int playerCount = game.playerCount;
  for (int player = 1; player <= playerCount; ++player) {
    const MomentScope moment(program, {TableWait::PlayerName, player});
    const int row = 2 * player + 11;
    const std::string number = std::to_string(player);
    setColourStyle(program, ColourStyleName::Frame);
    console.printAt(row, 20, "Speler " + number + ", wat is Uw naam? ");
    console.setColours(0, 7);
    std::string name;
    editLine(program, name, kNameLength, "");
    if (name == spaces(kNameLength)) {
      name = "Speler " + number + spaces(7);
      console.printAt(row, 46, name);
    }
    game.playerNames[player] = name;
    trimTrailingSpaces(game.playerNames[player]);
  }
}

}  // namespace torvak
