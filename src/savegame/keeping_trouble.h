#pragma once

#include "frame/program.h"

namespace torvak {

// Why the game that menu choice 1 plays is not kept in TORVAK.SAV.
struct KeepingTrouble {
  enum class Why {
    None,              // it is kept (or there is nothing left to keep)
    NoScoreFile,       // the folder holds no TORVAK.HS: games are kept only beside the scores
    OtherProgram,      // another program plays the saved game of this folder
    NotTakenOver,      // the saved game found cannot be replaced here (errnoValue)
    ScoresWaiting,     // TORVAK.SAV holds an ended game's scores that could not go in (fileError)
    WriteFailed,       // a save failed (errnoValue)
    ScoresNotEntered,  // the ended game's scores stayed out: TORVAK.SAV failed (errnoValue)
  };
  Why why = Why::None;
  int errnoValue = 0;  // or the error number of TORVAK.HS, for ScoresWaiting

  bool operator==(const KeepingTrouble&) const = default;
};

// What the player is told of it, in English and in Dutch.
KeepingNotice noticeOf(const KeepingTrouble& trouble);

}  // namespace torvak
