/*
 * Builds the texts and boxes a joining device shows by itself. Messages are translated and turned
 * into code page 437 first, where one byte is one column; wrapping, centring and cutting all count
 * bytes and rely on that. tableEndLines produces lines for drawNoticeBox, which paints them over
 * whatever the given screen holds, while connectingScreen starts from a cleared one. No state is
 * kept between calls.
 */
#include "app/join_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/cp437.h"
#include "lang/translation.h"

namespace torvak {
namespace {

// Lines in the notice box, which takes up to 56 columns of text.
constexpr int kLineWidth = 56;

// TRANSLATORS: a joining device's screen; the next line is the host's address.
constexpr Message kConnecting = screenText(56, "Verbinden met de tafel op");
constexpr Message kConnectionLost = screenText(56, "De verbinding is weg: opnieuw verbinden ...");
// TRANSLATORS: {1} is the seat's number, 1 to 4.
constexpr Message kSeatTaken = screenText(56, "Plaats {1} is bezet: u kijkt mee.", 1);
// TRANSLATORS: shown when the host sent no words of its own with the table's end.
constexpr Message kTableClosed = screenText(56, "De tafel is gesloten.");
constexpr Message kWaiting = screenText(56, "Wachten tot de tafel weer open is ...");
constexpr Message kPressToLeave = screenText(56, "(Druk op een toets om te stoppen)");
constexpr Message kNotBack = screenText(56, "Deze tafel komt niet meer terug.");
constexpr Message kPressAKey = screenText(56, "(Druk op een toets)");

std::string textIn(Language language, const Message& message) {
  return cp437(translate(language, message));
}

}  // namespace

// Fills lines greedily. Runs of blanks collapse to one, and text that is empty or all blanks gives
// no lines. With width 5, "ab cd efghijk" becomes "ab cd", "efghi" and "jk". A width below 1
// counts as 1, without which the cutting loop would never end.
std::vector<std::string> wrapText(std::string_view cp437Text, int width) {
  std::vector<std::string> lines;
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  std::string line;
  std::size_t start = 0;
  while (start < cp437Text.size()) {
    std::size_t end = cp437Text.find(' ', start);
    if (end == cp437Text.npos) end = cp437Text.size();
    std::string_view word = cp437Text.substr(start, end - start);
    start = end + 1;
    // The line begun so far goes out first to keep the order. What is left of the long word is
    // then placed like an ordinary word, so later words can join it.
    while (word.size() > limit) {
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      lines.emplace_back(word.substr(0, limit));
      word.remove_prefix(limit);
    }
    if (word.empty()) continue;
    // The 1 is the blank that would join the word to the line.
    if (!line.empty() && line.size() + 1 + word.size() > limit) {
      lines.push_back(std::exchange(line, {}));
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void drawNoticeBox(TextScreen& screen, const std::vector<std::string>& cp437Lines,
                   bool monochrome) {
  // Two borders and two blank rows take the other four rows; further lines are dropped.
  constexpr int kMostLines = kScreenRows - 4;
  const int count = std::min(static_cast<int>(cp437Lines.size()), kMostLines);
  std::size_t widest = 0;
  for (int i = 0; i < count; ++i) widest = std::max(widest, cp437Lines[i].size());
  // The inside is the widest line plus two blanks on each side. Capping the text at kScreenColumns
  // - 8 leaves room for these four, the two borders and one free column at either edge.
  const int inner = static_cast<int>(std::min<std::size_t>(widest, kScreenColumns - 8)) + 4;
  const int left = (kScreenColumns - inner - 2) / 2 + 1;
  const int top = (kScreenRows - count - 4) / 2 + 1;
  const std::string horizontal(static_cast<std::size_t>(inner), '\xCD');
  const std::string blank(static_cast<std::size_t>(inner), ' ');

  // The box hides the cursor; its place and the colours stay the screen's own.
  const int savedForeground = screen.foreground;
  const int savedBackground = screen.background;
  const int savedRow = screen.cursorRow;
  const int savedColumn = screen.cursorColumn;
  monochrome ? setColours(screen, 0, 7) : setColours(screen, 15, 5);
  showCursor(screen, false);
  const auto put = [&](int row, const std::string& text) {
    moveCursor(screen, row, left);
    print(screen, text);
  };
  put(top, "\xC9" + horizontal + "\xBB");
  put(top + 1, "\xBA" + blank + "\xBA");
  for (int i = 0; i < count; ++i) {
    std::string line = cp437Lines[i].substr(0, static_cast<std::size_t>(inner - 4));
    // Padding is at least 4, because the text was cut to inner - 4. An odd blank goes to the
    // right: with inner 17 and a line of 10, padding is 7, 3 before and 4 after.
    const std::size_t padding = static_cast<std::size_t>(inner) - line.size();
    line = std::string(padding / 2, ' ') + line + std::string(padding - padding / 2, ' ');
    put(top + 2 + i, "\xBA" + line + "\xBA");
  }
  put(top + 2 + count, "\xBA" + blank + "\xBA");
  put(top + 3 + count, "\xC8" + horizontal + "\xBC");
  setColours(screen, savedForeground, savedBackground);
  // Printing the box moved the cursor, so text printed later would otherwise continue from the
  // box's last row.
  screen.cursorRow = savedRow;
  screen.cursorColumn = savedColumn;
}

TextScreen connectingScreen(std::string_view hostAndPort, bool monochrome, Language language) {
  TextScreen screen;
  clearScreen(screen);
  drawNoticeBox(screen, {textIn(language, kConnecting), std::string(hostAndPort), "..."},
                monochrome);
  return screen;
}

std::string connectionLostText(Language language) {
  return textIn(language, kConnectionLost);
}

std::string seatTakenText(Language language, int seat) {
  // The number goes in after the conversion, which is harmless because digits are the same bytes
  // in code page 437.
  return fillPlaceholders(textIn(language, kSeatTaken), {std::to_string(seat)});
}

std::vector<std::string> tableEndLines(Language language, std::string_view hostWords,
                                       AfterTheEnd after) {
  std::vector<std::string> lines = wrapText(hostWords, kLineWidth);
  // Also taken when the host's words were only blanks, since wrapText gives no lines for them.
  if (lines.empty()) lines.push_back(textIn(language, kTableClosed));
  // An empty line sets the host's words apart from the device's own.
  lines.emplace_back();
  switch (after) {
    case AfterTheEnd::Waiting:
      lines.push_back(textIn(language, kWaiting));
      lines.push_back(textIn(language, kPressToLeave));
      break;
    case AfterTheEnd::NotBack:
      lines.push_back(textIn(language, kNotBack));
      lines.push_back(textIn(language, kPressAKey));
      break;
  }
  return lines;
}

}  // namespace torvak
