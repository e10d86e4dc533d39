/*
 * Checks parseCommandLine through what it returns: the action, the options and, for a refused
 * line, the error text. The longer runs of inputs are tables walked by a loop that prints the
 * arguments when a check fails; the other tests call parse directly. The locale test goes one step
 * further and hands the parsed language to chooseLanguage together with the locale variables, so
 * that the two are checked as a pair. The help text is searched for the words it must contain and
 * not compared whole, which leaves its wording free.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "lang/language_choice.h"

namespace torvak {
namespace {

using Action = CommandLine::Action;

// Taking a vector lets the tests write the arguments as a braced list. The program's own name is
// not among them: an empty list means play, and a lone word such as "game" is refused.
CommandLine parse(std::vector<std::string_view> arguments) {
  return parseCommandLine(arguments);
}

TEST(CommandLine, OptionsTable) {
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    std::optional<std::uint64_t> seed;
    double speed;
    bool mono;
    bool mute;
  };
  // Values come in both spellings, after a space or after "=". The seed may use all 64 bits:
  // 18446744073709551615 is accepted and one more is refused, not wrapped round. A speed is a
  // plain decimal number, so .5, 4. and 1.5E2 pass, while a leading space or plus, hexadecimal, a
  // decimal comma and an unfinished exponent fail. It also has a range: 0.25 and 1000000 lie
  // inside it, 0.001 and 1e15 outside.
  const std::vector<Case> cases = {
      {{}, Action::Play, std::nullopt, 1.0, false, false},
      {{"--seed", "42"}, Action::Play, 42, 1.0, false, false},
      {{"--seed=18446744073709551615"}, Action::Play, 18446744073709551615ULL, 1.0, false, false},
      {{"--speed", "2.5", "--mono", "--mute"}, Action::Play, std::nullopt, 2.5, true, true},
      {{"--speed=0.25"}, Action::Play, std::nullopt, 0.25, false, false},
      {{"--help"}, Action::Help, std::nullopt, 1.0, false, false},
      {{"--version"}, Action::Version, std::nullopt, 1.0, false, false},
      {{"--version", "--help"}, Action::Help, std::nullopt, 1.0, false, false},
      {{"--bogus"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"-h"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"game"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--seed"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--seed", "-1"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--seed", "12x"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--seed", "18446744073709551616"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "0"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "-2"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "nan"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "inf"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "1e15"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "0.001"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "1000000"}, Action::Play, std::nullopt, 1e6, false, false},
      {{"--speed="}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", ".5"}, Action::Play, std::nullopt, 0.5, false, false},
      {{"--speed", "4."}, Action::Play, std::nullopt, 4.0, false, false},
      {{"--speed", "1.5E2"}, Action::Play, std::nullopt, 150.0, false, false},
      {{"--speed", " 2"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "+2"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "0x10"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "2,5"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "1e"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "."}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--speed", "1e999"}, Action::Error, std::nullopt, 1.0, false, false},
      {{"--mono=yes"}, Action::Error, std::nullopt, 1.0, false, false},
  };
  for (const Case& c : cases) {
    std::string name;
    for (auto a : c.arguments) name += std::string(a) + " ";
    const CommandLine result = parse(c.arguments);
    EXPECT_EQ(result.action, c.action) << name;
    // A refused line only has to give a reason. Its options are not compared, so the seed, speed
    // and switches in the Error rows are mere filler.
    if (c.action == Action::Error) {
      EXPECT_FALSE(result.error.empty()) << name;
      continue;
    }
    EXPECT_EQ(result.options.seed, c.seed) << name;
    // Exact comparison works because the speeds expected here, such as 0.25, 2.5 and 150, have
    // exact binary forms; a row with 0.1 would depend on how the parser rounds.
    EXPECT_EQ(result.options.speed, c.speed) << name;
    EXPECT_EQ(result.options.monochrome, c.mono) << name;
    EXPECT_EQ(result.options.mute, c.mute) << name;
  }
}

TEST(CommandLine, FrontEndAndBlinkOptions) {
  EXPECT_EQ(parse({}).options.frontEnd, FrontEndWanted::Automatic);
  EXPECT_TRUE(parse({}).options.blink);
  EXPECT_EQ(parse({"--window"}).options.frontEnd, FrontEndWanted::Window);
  EXPECT_EQ(parse({"--terminal"}).options.frontEnd, FrontEndWanted::Terminal);
  // The last one counts, as with every repeated option.
  EXPECT_EQ(parse({"--window", "--terminal"}).options.frontEnd, FrontEndWanted::Terminal);
  // The switches are independent: a later --window does not bring the blinking back.
  EXPECT_FALSE(parse({"--no-blink", "--window"}).options.blink);
  // A switch takes no value, and giving it one is an error instead of being ignored.
  EXPECT_EQ(parse({"--window=yes"}).action, CommandLine::Action::Error);
  EXPECT_EQ(parse({"--no-blink=1"}).action, CommandLine::Action::Error);
}

TEST(CommandLine, ScaleOfTheWindowsPicture) {
  EXPECT_EQ(parse({}).options.scale, PictureScale::Fill);
  EXPECT_EQ(parse({"--scale", "whole"}).options.scale, PictureScale::Whole);
  // Fill is also the default, so it is the earlier "whole" that makes this line prove something:
  // the later option wins, even when the two are spelled differently.
  EXPECT_EQ(parse({"--scale=whole", "--scale", "fill"}).options.scale, PictureScale::Fill);
  // The first element has to spell out its type: the loop deduces the list's element type from it,
  // and bare braces alone would not compile.
  for (const std::vector<std::string_view>& wrong : {std::vector<std::string_view>{"--scale"},
                                                     {"--scale", "Whole"},
                                                     {"--scale="},
                                                     {"--scale", "2"},
                                                     {"--scale", "whole "}}) {
    const CommandLine result = parse(wrong);
    EXPECT_EQ(result.action, CommandLine::Action::Error) << wrong.size();
    EXPECT_NE(result.error.find("--scale"), std::string::npos) << result.error;
  }
  EXPECT_NE(usageText().find("--scale"), std::string::npos);
}

// --mono is valid and comes first, so finding --colour shows that the message names the argument
// that failed and not simply the first one.
TEST(CommandLine, ErrorNamesTheOffendingOption) {
  EXPECT_NE(parse({"--mono", "--colour"}).error.find("--colour"), std::string::npos);
}

// The language as main chooses it: --lang, otherwise the locale variables.
TEST(CommandLine, LanguageFromTheOptionOtherwiseFromTheLocale) {
  struct Case {
    std::vector<std::string_view> arguments;
    LocaleVariables locale;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    std::string_view chosen;
  };
  // The option outweighs the variables, and without it they decide. LANGUAGE is a list: in fr:en
  // the game has no French, so en is chosen. A C locale in LANG makes LANGUAGE count for nothing.
  // LC_MESSAGES comes before LANG, so de_DE ends in the default, nl, and en_GB is not tried.
  const std::vector<Case> cases = {
      {{}, {}, "nl"},
      {{"--lang", "en"}, {}, "en"},
      {{"--lang=en"}, {"", "", "", "nl_NL.UTF-8"}, "en"},
      {{"--lang", "nl"}, {"en", "en_GB.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8"}, "nl"},
      {{"--lang", "en", "--mono"}, {"", "C", "", ""}, "en"},
      {{"--lang", "en", "--lang", "nl"}, {}, "nl"},
      {{"--seed", "3"}, {"", "", "", "en_US.UTF-8"}, "en"},
      {{}, {"fr:en", "", "", "fr_FR.UTF-8"}, "en"},
      {{}, {"en", "", "", "C.UTF-8"}, "nl"},
      {{}, {"", "", "de_DE.UTF-8", "en_GB.UTF-8"}, "nl"},
  };
  for (const Case& c : cases) {
    std::string name;
    for (auto a : c.arguments) name += std::string(a) + " ";
    const CommandLine result = parse(c.arguments);
    // An ASSERT, because the language of a refused line would mean nothing; a failure here ends
    // the test and skips the remaining rows.
    ASSERT_EQ(result.action, Action::Play) << name;
    EXPECT_EQ(languageCode(chooseLanguage(result.options.language, c.locale)), c.chosen) << name;
  }
}

// The code has to match whole and in lower case. EN and en_GB are refused here, although
// en_US.UTF-8 in LANG leads to en in the test above: locale names are read more freely than the
// option.
TEST(CommandLine, LangTakesOnlyTheCodeOfALanguageTheGameHas) {
  for (const std::string_view code : {"fr", "EN", "en_GB", "en-GB", "english", ""}) {
    const CommandLine result = parse({"--lang", code});
    EXPECT_EQ(result.action, Action::Error) << code;
    EXPECT_NE(result.error.find("nl, en"), std::string::npos) << result.error;
  }
  EXPECT_EQ(parse({"--lang"}).action, Action::Error);
  // Left unset, not filled with a default, so that chooseLanguage can tell that the locale has to
  // decide.
  EXPECT_FALSE(parse({}).options.language.has_value());
}

TEST(CommandLine, HelpSaysHowTheLanguageIsChosen) {
  const std::string help = usageText();
  // The full stop in "LANG." matters: without it the word would already be found inside LANGUAGE,
  // and the check could not fail on its own.
  for (const char* word : {"--lang L", "nl, en", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG.",
                           "C or POSIX", "Dutch"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace torvak
