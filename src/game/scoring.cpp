/*
 * Plays out the scoring of one throw on screen and then enters it in the game. scoreThrow gets the
 * number from the dice or by lot, has decideScore work out what it brings, shows the animations
 * that go with it, and last calls applyScore and rewrites the score. The animations poll for
 * Escape between steps.
 */
#include "game/scoring.h"

#include "frame/colours.h"
#include "frame/screen_text.h"
#include "frame/sound.h"
#include "game/game_screen.h"
#include "game/key_poll.h"
#include "game/lot.h"
#include "game/score_card.h"
#include "game/throw_rules.h"

namespace torvak {
namespace {

// The first loop leaves a trail of arrows from 5 to the total, with a tone rising from 200 at 5 by
// 40 a number. The second wipes all but the last arrow, which stays beside the total until
// scoreThrow removes it.
void runArrow(Program& program, int total) {
  Console& console = program.console;
  setColourStyle(program, ColourStyleName::Card);
  for (int m = kLowestNumber; m <= total; ++m) {
    console.printAt(cardRow(m), arrowColumn(m), m <= 17 ? "<" : ">");
    sound(program, 40 * m, 0.1);
    console.delaySeconds(0.05);
  }
  for (int m = kLowestNumber; m < total; ++m) {
    console.printAt(cardRow(m), arrowColumn(m), " ");
    console.delaySeconds(0.04);
  }
}

// Only draws; the number is marked as struck in the state by a later step. The five rounds switch
// between the look with stars and the bare number, ending on the bare one.
void strike(Program& program, int number) {
  Console& console = program.console;
  for (int i = 0; i < 3; ++i) {
    sound(program, 300, 2);
    sound(program, 500, 2);
  }
  setColourStyle(program, ColourStyleName::Card);
  for (int i = 0; i < 5; ++i) {
    writeOpenLook(program, number);
    console.delaySeconds(0.1);
    console.printAt(cardRow(number), cardColumn(number),
                    spaces(4) + rightAligned(number, 2) + spaces(5));
    console.delaySeconds(0.1);
    pollForEscape(program);
  }
  // Starts one column before the cell but with five blanks in front, so the digits stay where they
  // were.
  console.printAt(cardRow(number), cardColumn(number) - 1,
                  spaces(5) + rightAligned(number, 2) + spaces(5));
}

void flashFullCard(Program& program) {
  Console& console = program.console;
  playMusic(program, "MB T180 O2 L8 CDEFGAB>C2 pp C<BAGFEDC2");
  for (int i = 0; i < 3; ++i) {
    setColourStyle(program, ColourStyleName::Card);
    for (int m = kLowestNumber; m <= kHighestNumber; ++m) {
      // The digits begin four columns into a cell in both looks, so blanking two columns there
      // makes just the numbers blink.
      console.printAt(cardRow(m), cardColumn(m) + 4, "  ");
    }
    console.delaySeconds(0.5);
    for (int m = kLowestNumber; m <= kHighestNumber; ++m) {
      console.printAt(cardRow(m), cardColumn(m) + 4, rightAligned(m, 2));
    }
    console.delaySeconds(0.5);
    pollForEscape(program);
  }
}

}  // namespace

void scoreThrow(Program& program, GameState& game) {
  const ThrowDecision thrown = decideThrow(game);
  int number = thrown.total;
  // A lot replaces the total, and no arrow runs for it; the blank printed at the arrow's place
  // further down then changes nothing visible.
  if (thrown.byLot) {
    number = chooseByLot(program, game);
  } else {
    runArrow(program, number);
  }
  pollForEscape(program);
  const ScoreDecision scored = decideScore(game, number);
  if (scored.strikes) strike(program, number);
  // Needed because the lot leaves the side panel's colours set.
  setColourStyle(program, ColourStyleName::Card);
  program.console.printAt(cardRow(number), arrowColumn(number), " ");
  if (scored.fillsCard) flashFullCard(program);
  // Comes after the animations, which work from the decision in `scored`.
  applyScore(game, number, scored);
  showPlayerScore(program, game.currentPlayer, scored.score);
}

}  // namespace torvak
