/*
 * Pins the exact wording of the too-small-window message in Dutch and English, including the
 * multiplication sign and the 80 by 25 minimum.
 */
#include "app/outside_texts.h"

#include <gtest/gtest.h>

namespace torvak {
namespace {

TEST(OutsideTexts, TheTooSmallMessageInEachLanguage) {
  EXPECT_EQ(tooSmallMessage(kDutch),
            U"Het venster is te klein voor TORVAK: maak het minstens 80 \u00D7 25 tekens groot.");
  EXPECT_EQ(tooSmallMessage(*languageWithCode("en")),
            U"The window is too small for TORVAK: make it at least 80 \u00D7 25 characters.");
}

}  // namespace
}  // namespace torvak
