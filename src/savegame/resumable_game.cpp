/*
 * Plays one game under a GameKeeper that lives until the function is left. A resumed game gets its
 * state and its random generator back and skips the questions about the players. From there both
 * kinds of game save through the same listener.
 */
#include "savegame/resumable_game.h"

#include "frame/abandon.h"
#include "game/driver.h"
#include "game/players.h"
#include "game/redraw.h"
#include "savegame/game_keeper.h"
#include "savegame/resume_question.h"

namespace torvak {
namespace {

void resume(Program& program, GameState& game, const SavedGame& saved) {
  game = saved.game;
  program.random.setState(saved.random);
  program.reseedCount = saved.reseedCount;
}

}  // namespace

void playResumableGame(Program& program, GameState& game, HighScoreTable& highScores) {
  GameKeeper keeper(program);
  bool resumed = false;
  if (keeper.offered()) {
    switch (askResumeGame(program)) {
      case ResumeAnswer::Back:
        // The offered game stays in its file and can be offered again.
        return;
      case ResumeAnswer::NewGame:
        keeper.forgetOffered();
        break;
      case ResumeAnswer::Resume:
        resume(program, game, *keeper.offered());
        keeper.goOnWithOffered();
        resumed = true;
        break;
    }
  }
  if (!resumed) {
    askPlayerCount(program, game);
    askPlayerNames(program, game);
  }

  GameListener listener;
  listener.waiting = [&](const GameState& state, GameWait wait) { keeper.save(state, wait); };
  listener.scoreEntry = keeper.scoreEntry();
  try {
    if (resumed) {
      redrawGame(program, game);
      continueGame(program, game, highScores, listener);
    } else {
      playGame(program, game, highScores, listener);
    }
  } catch (const ReturnToMainMenu&) {
    // Only breaking off takes the saved game away here; any other exception passes by and leaves
    // the file for a later start.
    keeper.brokenOff();
    throw;
  }
}

}  // namespace torvak
