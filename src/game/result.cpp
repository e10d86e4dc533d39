/*
 * Ranks the players on a copy of their scores and shows the list until a key is pressed. The game
 * state stays as it is, so player numbers keep their meaning afterwards.
 */
#include "game/result.h"

#include <array>
#include <utility>

#include "frame/colours.h"
#include "frame/key_wait.h"
#include "frame/screen_text.h"
#include "frame/title_screen.h"
#include "frame/translated_text.h"

namespace torvak {
namespace {

// Centred between columns 6 and 74.
constexpr Message kHeading = screenText(69, "UITSLAG");
constexpr Message kPressAKey = screenText(69, "Druk op een toets");

// Keeps the player's number with the score, so the name can still be found once the places are
// sorted.
struct Place {
  int player;
  int score;
};

}  // namespace

void showFinalResult(Program& program, const GameState& game) {
  Console& console = program.console;
  showTitleScreen(program);
  std::array<Place, kMaxPlayers + 1> places{};
  for (int i = 1; i <= game.playerCount; ++i) places[i] = {i, game.playerScore[i]};
  // This exchange sort can reorder equal scores when a higher one passes them; the ranking
  // shown keeps that order.
  for (int i = 1; i <= game.playerCount; ++i) {
    for (int j = i + 1; j <= game.playerCount; ++j) {
      // Equal scores are not swapped with each other, yet 5, 5, 9 for players 1, 2, 3 ends as 3,
      // 2, 1: player 3 changes places with player 1, who lands behind player 2.
      if (places[i].score < places[j].score) std::swap(places[i], places[j]);
    }
  }
  setColourStyle(program, ColourStyleName::Frame);
  console.printAt(12, 6, centredInField(textOf(program, kHeading), 69));
  for (int i = 1; i <= game.playerCount; ++i) {
    console.printAt(14 + i, 25, rightAligned(i, 2) + ".");
    console.printAt(14 + i, 30, game.playerNames[places[i].player]);
    console.printAt(14 + i, 47, rightAligned(places[i].score, 7));
  }
  console.printAt(21, 6, centredInField(textOf(program, kPressAKey), 69));
  // Escape counts as a key like the others here.
  waitForAcceptedKey(program, anyKey, OnEscape::Accept);
}

}  // namespace torvak
