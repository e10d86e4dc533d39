/*
 * Asks before a game how many play and what they are called, and stores the answers in the game
 * state. askPlayerCount has to run first, since askPlayerNames loops up to game.playerCount. Both
 * blank the same question area, so each starts on a clean one.
 */
#include "game/players.h"

#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/moment_scope.h"
#include "frame/screen_text.h"
#include "frame/title_screen.h"
#include "frame/translated_text.h"
#include "input/line_editor.h"

namespace torvak {
namespace {

constexpr int kNameLength = 15;

// The choices from (14, 35) down and the question at (20, 30), up to column 74.
constexpr Message kCountChoices[] = {
    screenText(40, "1. 1 SPELER"),
    screenText(40, "2. 2 SPELERS"),
    screenText(40, "3. 3 SPELERS"),
    screenText(40, "4. 4 SPELERS"),
};
constexpr Message kCountQuestion = screenText(45, "Kies het aantal spelers");
// TRANSLATORS: at (13, 20); the name is typed from column 46 on, so the question ends by
// column 44.
constexpr Message kNameQuestion = screenText(25, "Speler {1}, wat is Uw naam?", 1);
// TRANSLATORS: the name of a player who typed none; a name has at most 15 characters.
constexpr Message kDefaultName = screenText(15, "Speler {1}", 1);
constexpr int kNameColumn = 46;

void blankQuestionArea(Program& program) {
  setColourStyle(program, ColourStyleName::Frame);
  for (int row = 11; row <= 22; ++row) program.console.printAt(row, 5, spaces(71));
}

}  // namespace

void askPlayerCount(Program& program, GameState& game) {
  Console& console = program.console;
  blankQuestionArea(program);
  int row = 14;
  for (const Message& choice : kCountChoices) {
    console.printAt(row++, 35, leftInField(textOf(program, choice), 40));
  }
  console.printAt(20, 30, leftInField(textOf(program, kCountQuestion), 45));
  // The predicate lets through only digits from 1 to kMaxPlayers, which is why the digit can be
  // read below without another check.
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
    // Lives for one round of the loop and names the player being asked; judgeKey compares that
    // player with a device's seat to decide whether its key counts.
    const MomentScope moment(program, {TableWait::PlayerName, player});
    // Players 1 to 4 get rows 13, 15, 17 and 19, all inside the blanked rows 11 to 22.
    const int row = 2 * player + 11;
    const std::string number = std::to_string(player);
    // Set anew for every player, because the input field below switches to black on light grey.
    setColourStyle(program, ColourStyleName::Frame);
    console.printAt(row, 20, leftInField(textOf(program, kNameQuestion, {number}), 26));
    console.moveCursor(row, kNameColumn);
    console.setColours(0, 7);
    std::string name;
    editLine(program, name, kNameLength, "");
    // A name left blank is recognised as a field of exactly 15 spaces, so this test depends on the
    // editor handing back the padded field.
    if (name == spaces(kNameLength)) {
      // Padded to the full field so that printing it covers all 15 columns.
      name = leftInField(textOf(program, kDefaultName, {number}), kNameLength);
      console.printAt(row, kNameColumn, name);
    }
    game.playerNames[player] = name;
    // The padding has to go because other code works from the name's length: the name bar and side
    // panel centre by it, and the score panel fills up with dots after it.
    trimTrailingSpaces(game.playerNames[player]);
  }
}

}  // namespace torvak
