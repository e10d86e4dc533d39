#include "app/outside_texts.h"

#include "console/cp437.h"
#include "lang/translation.h"

namespace torvak {
namespace {

constexpr Message kTooSmall =
    // TRANSLATORS: shown by a terminal window smaller than the game's screen, wrapped to its
    // width.
    outsideText(80, "Het venster is te klein voor TORVAK: maak het minstens 80 × 25 tekens groot.");

}  // namespace

std::u32string tooSmallMessage(Language language) {
  return utf8Decode(translate(language, kTooSmall));
}

}  // namespace torvak
