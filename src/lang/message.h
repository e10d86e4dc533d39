#pragma once

#include <array>
#include <string_view>
#include <type_traits>

// A text the player sees, as the source marks it. The Dutch text is its own id; a translation is
// looked up by it. The build reads every mark from the sources (the three marker functions
// below, with their numbers written as literals) and rejects a translation that does not fit
// where the mark says the text stands.
namespace torvak {

// Placeholders are {1} to {9}. Each stands exactly once in a text and in its translations.
inline constexpr int kMaxPlaceholders = 9;

enum class MessageKind {
  ScreenText,   // on the 80 x 25 screen: code page 437 characters only
  ScreenKey,    // one letter that answers a question on the screen
  OutsideText,  // shown by a front end outside the screen, in any characters
};

struct Message {
  MessageKind kind = MessageKind::ScreenText;
  std::string_view context;  // for a key, the screen it is pressed on; empty for a text
  std::string_view id;       // the Dutch text, UTF-8
  int width = 0;  // columns the shown text may take, placeholders at their values' widths
  std::array<int, kMaxPlaceholders> valueWidths{};  // of {1}, {2}, ...
  int placeholders = 0;
};

// Columns a UTF-8 text takes on the screen: one per character.
constexpr int columnsOf(std::string_view utf8) {
  int columns = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

struct PlaceholderScan {
  bool wellFormed = true;  // every brace belongs to a placeholder {1} to {9}
  std::array<int, kMaxPlaceholders> uses{};
  int literalColumns = 0;  // the columns of everything but the placeholders
};

constexpr PlaceholderScan scanPlaceholders(std::string_view text) {
  PlaceholderScan scan;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
        text[i + 2] == '}') {
      ++scan.uses[static_cast<std::size_t>(text[i + 1] - '1')];
      i += 2;
      continue;
    }
    if (c == '{' || c == '}') scan.wellFormed = false;
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++scan.literalColumns;
  }
  return scan;
}

// Columns the text takes once its placeholders are filled with values of the widths `message`
// gives them.
constexpr int shownColumns(std::string_view text, const Message& message) {
  int columns = scanPlaceholders(text).literalColumns;
  for (int i = 0; i < message.placeholders; ++i) columns += message.valueWidths[i];
  return columns;
}

// Whether `text` carries exactly the placeholders {1} to {n} of `message`, each once.
constexpr bool hasPlaceholdersOf(std::string_view text, const Message& message) {
  const PlaceholderScan scan = scanPlaceholders(text);
  if (!scan.wellFormed) return false;
  for (int i = 0; i < kMaxPlaceholders; ++i) {
    if (scan.uses[i] != (i < message.placeholders ? 1 : 0)) return false;
  }
  return true;
}

constexpr bool hasControlCharacters(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// Not constant on purpose: a mark that breaks a rule calls one of these while it is evaluated at
// compile time, and the compiler's error then names the rule.
namespace mark_fault {
void textWiderThanItsField();
void placeholdersNotOneEachOfOneToN();
void controlCharacterInText();
void keyIsNotOneCapitalLetter();
void keyWithoutScreen();
}  // namespace mark_fault

template <typename... ValueWidths>
consteval Message markedText(MessageKind kind, int width, std::string_view id,
                             ValueWidths... valueWidths) {
  static_assert((std::is_same_v<ValueWidths, int> && ...), "placeholder widths are ints");
  static_assert(sizeof...(ValueWidths) <= kMaxPlaceholders);
  const Message message{kind, {}, id, width, {valueWidths...}, sizeof...(ValueWidths)};
  if (!hasPlaceholdersOf(id, message)) mark_fault::placeholdersNotOneEachOfOneToN();
  if (hasControlCharacters(id)) mark_fault::controlCharacterInText();
  if (shownColumns(id, message) > width) mark_fault::textWiderThanItsField();
  return message;
}

// A text on the screen in a field `width` columns wide; `valueWidths` are the widest values of
// its placeholders {1}, {2}, ...: screenText(25, "Speler {1}, wat is Uw naam?", 1).
template <typename... ValueWidths>
consteval Message screenText(int width, std::string_view id, ValueWidths... valueWidths) {
  return markedText(MessageKind::ScreenText, width, id, valueWidths...);
}

// A text a front end shows outside the screen, `width` columns at most.
template <typename... ValueWidths>
consteval Message outsideText(int width, std::string_view id, ValueWidths... valueWidths) {
  return markedText(MessageKind::OutsideText, width, id, valueWidths...);
}

// The letter that answers a question; the keys of one screen differ in every language:
// screenKey("yes/no question", "J").
consteval Message screenKey(std::string_view screen, std::string_view letter) {
  if (screen.empty()) mark_fault::keyWithoutScreen();
  if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'Z') {
    mark_fault::keyIsNotOneCapitalLetter();
  }
  return Message{MessageKind::ScreenKey, screen, letter, 1, {}, 0};
}

}  // namespace torvak
