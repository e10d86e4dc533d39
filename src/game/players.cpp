#include "game/players.h"
#include "frame/key_wait.h"
#include "frame/services.h"
#include "frame/title_screen.h"
#include "input/line_editor.h"

namespace torvak {
namespace {

constexpr int kNameLength = 15;

void blankQuestionArea(Program& program) {
  setColourStyle(program, 1);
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
      program,
      [](const Key& k) { return k.size() == 1 && k[0] >= '1' && k[0] <= '0' + kMaxPlayers; },
      OnEscape::ReturnToMainMenu);
  game.playerCount = key[0] - '0';
}

void askPlayerNames(Program& program, GameState& game) {
  Console& console = program.console;
  blankQuestionArea(program);
  const int playerCount = game.playerCount;
  for (int player = 1; player <= playerCount; ++player) {
    const int row = 2 * player + 11;
    const std::string number = std::to_string(player);
    setColourStyle(program, 1);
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
