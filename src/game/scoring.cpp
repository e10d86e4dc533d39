#include "game/scoring.h"

#include "frame/services.h"
#include "game/draw.h"
#include "game/key_poll.h"
#include "game/score_card.h"

namespace torvak {
namespace {

bool allDiceEqual(const GameState& game) {
  for (int die = 2; die <= kDice; ++die) {
    if (game.diceValues[die] != game.diceValues[1]) return false;
  }
  return true;
}

void runArrow(Program& program, int total) {
  Console& console = program.console;
  setColourStyle(program, 2);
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

void strike(Program& program, int number) {
  Console& console = program.console;
  GameState& game = program.game;
  game.scoreCard[game.currentPlayer][number] = number;
  for (int i = 0; i < 3; ++i) {
    sound(program, 300, 2);
    sound(program, 500, 2);
  }
  setColourStyle(program, 2);
  for (int i = 0; i < 5; ++i) {
    writeOpenLook(program, number);
    console.delaySeconds(0.1);
    console.printAt(cardRow(number), cardColumn(number),
                    spaces(4) + rightAligned(number, 2) + spaces(5));
    console.delaySeconds(0.1);
    pollForEscape(program);
  }
  console.printAt(cardRow(number), cardColumn(number) - 1,
                  spaces(5) + rightAligned(number, 2) + spaces(5));
}

void flashFullCard(Program& program) {
  Console& console = program.console;
  playMusic(program, "MB T180 O2 L8 CDEFGAB>C2 pp C<BAGFEDC2");
  for (int i = 0; i < 3; ++i) {
    setColourStyle(program, 2);
    for (int m = kLowestNumber; m <= kHighestNumber; ++m) {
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

void scoreThrow(Program& program, int& cardCompleted) {
  GameState& game = program.game;
  const int player = game.currentPlayer;
  int number = 0;
  for (int die = 1; die <= kDice; ++die) number += game.diceValues[die];

  if (allDiceEqual(game) && game.scoreCard[player][number] != 0) {
    number = chooseByLot(program);
  } else {
    runArrow(program, number);
  }
  pollForEscape(program);
  if (game.scoreCard[player][number] == 0) strike(program, number);
  setColourStyle(program, 2);
  program.console.printAt(cardRow(number), arrowColumn(number), " ");

  const int sum = cardSum(game, player);
  if (sum == kFullCardSum) {
    ++game.cardsCompleted[player];
    cardCompleted = 1;
    flashFullCard(program);
  } else {
    cardCompleted = 0;
  }
  game.playerScore[player] = (game.cardsCompleted[player] - cardCompleted) * kFullCardSum + sum;
  setColourStyle(program, 6);
  program.console.printAt(4 + player, 71, rightAligned(game.playerScore[player], 4));
}

}  // namespace torvak
