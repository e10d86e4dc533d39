#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lang/po_reader.h"
#include "lang/translation.h"

// The browser page's own texts, read from its scripts apart from the build's reader: every one is
// in the template, translated in en.po and in the page's compiled catalogue, and none is in the
// program's.
namespace torvak {
namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The page's scripts that mark texts, as po/POTFILES.in lists them.
std::vector<std::string> pageScripts() {
  std::vector<std::string> scripts;
  std::istringstream listed(fileText(TORVAK_PO_DIR "/POTFILES.in"));
  for (std::string line; std::getline(listed, line);) {
    if (!line.starts_with('#') && line.ends_with(".js")) scripts.push_back(line);
  }
  return scripts;
}

// The body of the quoted literal at `at` (a ' or "), and `at` moved past it.
std::string literalAt(const std::string& text, std::size_t& at) {
  const char quote = text[at++];
  std::string body;
  for (; at < text.size() && text[at] != quote; ++at) {
    if (text[at] == '\\') ++at;
    body += text[at];
  }
  ++at;
  return body;
}

void skipBlanks(const std::string& text, std::size_t& at) {
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
}

// Each pageText('…' + '…', …) of a script: its text and how many values follow it.
std::map<std::string, int> pageTextsOf(const std::string& script) {
  std::map<std::string, int> texts;
  static const std::regex call(R"((function\s+)?\bpageText\(\s*(['"]))");
  for (auto match = std::sregex_iterator(script.begin(), script.end(), call);
       match != std::sregex_iterator(); ++match) {
    if ((*match)[1].matched) continue;
    std::size_t at = static_cast<std::size_t>(match->position(2));
    std::string text = literalAt(script, at);
    for (skipBlanks(script, at); script[at] == '+'; skipBlanks(script, at)) {
      ++at;
      skipBlanks(script, at);
      text += literalAt(script, at);
    }
    int values = 0;
    for (int depth = 0; at < script.size() && (depth > 0 || script[at] != ')');) {
      const char c = script[at];
      if (c == '\'' || c == '"') {
        literalAt(script, at);
        continue;
      }
      if (c == '(' || c == '[') ++depth;
      if (c == ')' || c == ']') --depth;
      if (depth == 0 && c == ',') ++values;
      ++at;
    }
    texts[text] = values;
  }
  return texts;
}

std::map<std::string, int> allPageTexts() {
  std::map<std::string, int> texts;
  for (const std::string& script : pageScripts()) {
    texts.merge(pageTextsOf(fileText(std::filesystem::path(TORVAK_SOURCE_DIR) / script)));
  }
  return texts;
}

std::multiset<std::string> placeholdersOf(const std::string& text) {
  static const std::regex placeholder(R"(\{[1-9]\})");
  std::multiset<std::string> found;
  for (auto m = std::sregex_iterator(text.begin(), text.end(), placeholder);
       m != std::sregex_iterator(); ++m) {
    found.insert(m->str());
  }
  return found;
}

// "text" as the compiled catalogue (JSON) writes it.
std::string jsonString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

const test::PoEntry* entryWithId(const std::vector<test::PoEntry>& entries, const std::string& id) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const test::PoEntry& entry) { return entry.id == id; });
  return found == entries.end() ? nullptr : &*found;
}

TEST(PageTexts, ScriptsAreReadAsTheyMarkTheirTexts) {
  const auto texts = pageTextsOf(
      "function pageText(text, ...values) {}\n"
      "say(pageText('Een ' +\n   \"twee\", f(a, [b, c]), 'x,y'));\n"
      "// pageText is the function\n"
      "x = pageText('Hij zei \\'ja\\'');\n");
  const std::map<std::string, int> wanted{{"Een twee", 2}, {"Hij zei 'ja'", 0}};
  EXPECT_EQ(texts, wanted);
}

TEST(PageTexts, EveryPageTextIsInTheTemplateAndTranslatedInEnglish) {
  const auto texts = allPageTexts();
  ASSERT_GE(texts.size(), 20u) << "the page's scripts were not read";
  const auto templateEntries = test::readPoFile(TORVAK_PO_DIR "/torvak.pot");
  const auto english = test::readPoFile(TORVAK_PO_DIR "/en.po");
  const std::string compiled = fileText(TORVAK_PAGE_TEXTS);
  const Language englishLanguage = *languageWithCode("en");
  for (const auto& [text, values] : texts) {
    SCOPED_TRACE(text);
    const test::PoEntry* listed = entryWithId(templateEntries, text);
    ASSERT_NE(listed, nullptr) << "not in po/torvak.pot";
    EXPECT_TRUE(listed->context.empty());
    const test::PoEntry* translated = entryWithId(english, text);
    ASSERT_NE(translated, nullptr) << "not in po/en.po";
    EXPECT_FALSE(translated->fuzzy);
    EXPECT_FALSE(translated->text.empty());
    EXPECT_NE(translated->text, text);
    std::multiset<std::string> wanted;
    for (int n = 1; n <= values; ++n)
      wanted.insert(std::string{'{', static_cast<char>('0' + n), '}'});
    EXPECT_EQ(placeholdersOf(text), wanted);
    EXPECT_EQ(placeholdersOf(translated->text), wanted);
    EXPECT_NE(compiled.find(jsonString(text) + ": " + jsonString(translated->text)),
              std::string::npos)
        << "not in the page's catalogue";
    // Unless the game's screens say it too, the program's own table leaves it alone.
    const bool alsoTheGames = std::any_of(listed->places.begin(), listed->places.end(),
                                          [](const std::string& p) { return !p.ends_with(".js"); });
    Message message;
    message.id = text;
    EXPECT_EQ(translate(englishLanguage, message), alsoTheGames ? translated->text : text);
  }
  // And the other way: the template holds no page text that the scripts no longer mark.
  for (const test::PoEntry& entry : templateEntries) {
    const bool fromPage = std::any_of(entry.places.begin(), entry.places.end(),
                                      [](const std::string& p) { return p.ends_with(".js"); });
    if (fromPage) {
      EXPECT_TRUE(texts.contains(entry.id)) << entry.id;
    }
  }
}

}  // namespace
}  // namespace torvak
