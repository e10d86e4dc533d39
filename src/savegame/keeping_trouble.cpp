/*
 * Turns a trouble and its error number into one sentence in English and one in Dutch. noticeOf
 * picks the sentences by the reason and has the helpers word the cause. One pair of helpers reads
 * the number as an errno, the other as an error number of TORVAK.HS, so the reason decides which
 * pair fits. Nothing is kept between calls.
 */
#include "savegame/keeping_trouble.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace torvak {
namespace {

// EEXIST gets its own words because the system's text would not say which file is in the way.
std::string englishCause(int errnoValue) {
  if (errnoValue == EEXIST) return "something else is called TORVAK.SAV.tmp";
  return std::strerror(errnoValue);
}

// A full disk and a used-up quota share one text, as do the three refusals to write. Any other
// number is shown as it is: 5 gives "schrijffout 5".
std::string dutchCause(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
      return "de opslag is vol";
    case EACCES:
    case EPERM:
    case EROFS:
      return "schrijven mag hier niet";
    case EEXIST:
      return "iets anders heet TORVAK.SAV.tmp";
    default:
      return "schrijffout " + std::to_string(errnoValue);
  }
}

// These are not errno values, so strerror would describe the wrong error here.
std::string englishScoreFileError(int fileError) {
  switch (fileError) {
    case error::kFileNotFound:
      return "TORVAK.HS is gone";
    case error::kPermissionDenied:
      return "TORVAK.HS is write-protected";
    default:
      return "TORVAK.HS gives disk error " + std::to_string(fileError);
  }
}

std::string dutchScoreFileError(int fileError) {
  switch (fileError) {
    case error::kFileNotFound:
      return "TORVAK.HS ontbreekt";
    case error::kPermissionDenied:
      return "TORVAK.HS is schrijfbeveiligd";
    default:
      return "TORVAK.HS geeft diskfout " + std::to_string(fileError);
  }
}

}  // namespace

KeepingNotice noticeOf(const KeepingTrouble& trouble) {
  using Why = KeepingTrouble::Why;
  const int cause = trouble.errnoValue;
  switch (trouble.why) {
    case Why::None:
      // A notice without text. GameKeeper passes it on as well, for instance when a save works
      // again after a failed one.
      return {};
    case Why::NoScoreFile:
      return {"the game was not kept: games are kept only in a folder with TORVAK.HS",
              "Het spel wordt niet bewaard: er is hier geen TORVAK.HS."};
    case Why::OtherProgram:
      return {"the game was not kept: another TORVAK plays the saved game of this folder",
              "Het spel wordt niet bewaard: een ander tabblad speelt het opgeslagen spel."};
    case Why::NotTakenOver:
      return {"the game was not kept: the saved game in TORVAK.SAV cannot be replaced here (" +
                  englishCause(cause) + ")",
              "Het spel wordt niet bewaard: het opgeslagen spel kan hier niet worden vervangen (" +
                  dutchCause(cause) + ")."};
    case Why::ScoresWaiting:
      return {
          "the game was not kept: TORVAK.SAV holds the scores of a finished game, which "
          "could not be entered yet (" +
              englishScoreFileError(cause) + ")",
          "Het spel wordt niet bewaard: de scores van een uitgespeeld spel konden nog niet "
          "worden opgeslagen (" +
              dutchScoreFileError(cause) + ")."};
    case Why::WriteFailed:
      return {"the game could not be kept in TORVAK.SAV (" + englishCause(cause) + ")",
              "Het spel kon niet worden bewaard (" + dutchCause(cause) + ")."};
    case Why::ScoresNotEntered:
      return {"the scores were not entered, as TORVAK.SAV could not be written (" +
                  englishCause(cause) + "); the game is kept as it stood before its result",
              "De scores zijn niet opgeslagen (" + dutchCause(cause) +
                  "); het spel is bewaard zoals het voor de uitslag stond."};
  }
  // Reached only with a value outside the enumeration. Without a default in the switch, a compiler
  // can warn about a reason that has no text.
  return {};
}

}  // namespace torvak
