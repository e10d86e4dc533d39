/*
 * Checks the bytes that renderScreen() and renderMessage() send, using control strings that are
 * readable tokens instead of real escape codes. Small tests compare the output with the exact
 * tokens expected; the random test plays it on ModelTerminal and compares every cell that can be
 * written with what expectedLook() says. TerminalState carries the terminal's colours and cursor
 * from one call to the next, so outputs must be played in the order they were made. A null
 * previous screen asks for a full redraw, and a fresh state goes with it.
 */
#include "console/terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"

namespace torvak {
namespace {

using Rendition = TerminalState::Rendition;

// Control strings as readable tokens, ESC { name args }, so that outputs can be compared and
// played back on the model terminal below.
std::string token(const std::string& name, std::initializer_list<int> args = {}) {
  // token("move", {12, 23}) gives ESC followed by {move 12 23}. play() finds the end by the
  // closing brace and splits at spaces, so a name may contain neither.
  std::string text = "\x1b{";
  text += name;
  for (int arg : args) {
    text += ' ';
    text += std::to_string(arg);
  }
  text += '}';
  return text;
}

// What happens after a glyph in the last column: the cursor stays there (None), the wrap waits for
// the next glyph (LateWrap), or the cursor wraps at once, with or without control strings to turn
// that off. In the last row an immediate wrap scrolls the screen.
enum class Margins { None, LateWrap, WrapWithSwitch, WrapWithoutSwitch };
// Whether there are erase controls besides clear, and whether erased cells take the current
// background colour or the terminal's own.
enum class Erasing { None, BackColour, DefaultOnly };

TerminalStrings tokenStrings(ColourDepth depth, Margins margins = Margins::LateWrap,
                             Erasing erasing = Erasing::BackColour, bool utf8 = true) {
  TerminalStrings strings;
  strings.moveCursor = [](int row, int column) { return token("move", {row, column}); };
  strings.setForeground = [](int colour) { return token("fg", {colour}); };
  strings.setBackground = [](int colour) { return token("bg", {colour}); };
  strings.clear = token("clear");
  strings.attributesOff = token("off");
  strings.bold = token("bold");
  strings.reverse = token("rev");
  strings.blink = token("blink");
  strings.showCursor = token("show");
  strings.hideCursor = token("hide");
  strings.autoMargins = margins != Margins::None;
  strings.lateWrap = margins == Margins::LateWrap;
  // The switch strings are also given for None and LateWrap, where the renderer has no need of
  // them; the last-cell test checks that it does not send them there.
  if (margins != Margins::WrapWithoutSwitch) {
    strings.autoMarginsOff = token("am-");
    strings.autoMarginsOn = token("am+");
  }
  if (erasing != Erasing::None) {
    strings.eraseCharacters = [](int count) { return token("ech", {count}); };
    strings.clearToLineEnd = token("el");
    strings.clearToScreenEnd = token("ed");
    strings.backColourErase = erasing == Erasing::BackColour;
  }
  strings.depth = depth;
  strings.utf8 = utf8;
  return strings;
}

char32_t decodeUtf8(std::string_view bytes, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(bytes[pos++]);
  if (lead < 0x80) return lead;
  // The lead byte tells how many bytes follow, and each of those carries six bits. For é, c3 a9,
  // one byte follows: the mask 0x3F >> 1 keeps 3 of the lead, and 3 << 6 | 0x29 is 0xE9. `pos`
  // must be at the start of a whole character and ends just behind it.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k)
    cp = (cp << 6) | (static_cast<unsigned char>(bytes[pos++]) & 0x3F);
  return cp;
}

// A terminal of exactly 25 x 80 that plays back token output, with automatic margins and
// erasing as the strings describe them.
struct ModelTerminal {
  struct Shown {
    char32_t glyph = U'\0';  // nothing known
    Rendition rendition;
  };
  explicit ModelTerminal(const TerminalStrings& s)
      : autoMargins(s.autoMargins), lateWrap(s.lateWrap), backColourErase(s.backColourErase) {}

  std::array<Shown, kScreenCells> cells{};
  int row = 1;
  int column = 1;
  // Set after a glyph in column 80 on a late-wrapping terminal: `column` still says 80, but the
  // next glyph goes to the start of the following row.
  bool pendingWrap = false;
  Rendition rendition;
  bool cursorShown = true;
  bool autoMargins;
  bool lateWrap;
  bool backColourErase;
  // Counts the lines pushed off the top. The random test requires this to stay 0, since a scroll
  // would shift every row the renderer believes it knows.
  int scrolls = 0;

  // Rows and columns count from 1, as in the move control: (12, 23) is index 11 * 80 + 22 = 902.
  Shown& at(int r, int c) { return cells[(r - 1) * kScreenColumns + (c - 1)]; }

  void erase(int r, int c) {
    // An erased cell keeps the current rendition, except that without back-colour erase its
    // background is -1, the terminal's own. Under reverse video the glyph becomes unknown, which
    // matches no wanted glyph, so a renderer that erased in that state would fail the comparison.
    Rendition erased = rendition;
    if (!backColourErase) erased.background = -1;
    // Terminals differ in how reverse video erases: nothing may rely on it.
    at(r, c) = {rendition.reverse ? U'\0' : U' ', erased};
  }

  void newLine() {
    column = 1;
    if (++row > kScreenRows) {
      std::copy(cells.begin() + kScreenColumns, cells.end(), cells.begin());
      std::fill(cells.end() - kScreenColumns, cells.end(), Shown{});
      row = kScreenRows;
      ++scrolls;
    }
  }

  void write(char32_t glyph) {
    // A waiting wrap is carried out before the glyph is placed. That is why a glyph in the last
    // cell does no harm on a late-wrapping terminal until another one follows it.
    if (pendingWrap) newLine();
    pendingWrap = false;
    at(row, column) = {glyph, rendition};
    if (column < kScreenColumns) {
      ++column;
    } else if (autoMargins && lateWrap) {
      pendingWrap = true;
    } else if (autoMargins) {
      newLine();
    }
  }

  void control(const std::string& name, const std::vector<int>& args) {
    // Colours and attributes leave a waiting wrap in place, while the other controls cancel it, so
    // a glyph after a move lands exactly where the move went.
    pendingWrap = pendingWrap && (name == "fg" || name == "bg" || name == "off" || name == "bold" ||
                                  name == "rev" || name == "blink");
    if (name == "move") {
      row = args[0];
      column = args[1];
    } else if (name == "fg") {
      rendition.foreground = args[0];
    } else if (name == "bg") {
      rendition.background = args[0];
    } else if (name == "off") {
      // Takes the colours away together with bold, reverse and blink, so after "off" the renderer
      // has to send again the colours it still needs.
      rendition = {};
    } else if (name == "bold") {
      rendition.bold = true;
    } else if (name == "rev") {
      rendition.reverse = true;
    } else if (name == "blink") {
      rendition.blink = true;
    } else if (name == "clear") {
      for (int r = 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenColumns; ++c) erase(r, c);
      }
      // Clear also puts the cursor at the top left. The message test relies on this when text
      // starts there without a move.
      row = column = 1;
    } else if (name == "ech") {
      // Erases up to the given number of cells without going past the row's end, and leaves the
      // cursor where it was; the same holds for the two erasing controls below.
      for (int c = column; c < column + args[0] && c <= kScreenColumns; ++c) erase(row, c);
    } else if (name == "el") {
      for (int c = column; c <= kScreenColumns; ++c) erase(row, c);
    } else if (name == "ed") {
      for (int c = column; c <= kScreenColumns; ++c) erase(row, c);
      for (int r = row + 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenColumns; ++c) erase(r, c);
      }
    } else if (name == "show" || name == "hide") {
      cursorShown = name == "show";
    } else if (name == "am-" || name == "am+") {
      autoMargins = name == "am+";
    } else {
      // An unknown name fails the test instead of being passed over, so a token misspelt in
      // tokenStrings() cannot go unnoticed.
      ADD_FAILURE() << "unknown control " << name;
    }
  }

  void play(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      if (bytes[pos] != '\x1b') {
        write(decodeUtf8(bytes, pos));
        continue;
      }
      const std::size_t end = bytes.find('}', pos);
      // A failed ASSERT leaves play() only; the calling test goes on, with the failure recorded.
      ASSERT_NE(end, std::string_view::npos);
      // Skips the ESC and the opening brace and stops before the closing one, so "move 12 23" is
      // left, read as a name and two numbers.
      std::istringstream text(std::string(bytes.substr(pos + 2, end - pos - 2)));
      std::string name;
      text >> name;
      std::vector<int> args;
      for (int arg; text >> arg;) args.push_back(arg);
      control(name, args);
      pos = end + 1;
    }
  }
};

// What a cell must look like on the terminal.
ModelTerminal::Shown expectedLook(const Cell& cell, const TerminalStrings& strings) {
  // The look comes from cellLook() itself, so the random test checks that a look reaches the right
  // cell, while the exact-token tests pin down the colour numbers.
  const CellLook look = cellLook(cell.attr, strings.depth);
  char32_t glyph = look.blank ? U' ' : cp437ToUnicode(cell.ch);
  // Comes after the choice of the blank, so a blank cell is approximated from a space and not from
  // the hidden character. The ASCII form is compared because that is what a terminal without UTF-8
  // is sent.
  if (!strings.utf8) glyph = static_cast<unsigned char>(asciiApproximation(glyph));
  return {glyph, Rendition{look.foreground, look.background, look.bold, look.reverse, look.blink}};
}

// Whether a player sees the same: on a blank without reverse video only the background shows.
bool looksAlike(const ModelTerminal::Shown& shown, const ModelTerminal::Shown& wanted) {
  if (shown.glyph != wanted.glyph) return false;
  // Foreground, bold and blink are ignored here, which lets the renderer write or erase a blank
  // with whatever foreground is set. Reverse on either side rules this out, since it swaps the
  // colours.
  if (wanted.glyph == U' ' && !wanted.rendition.reverse && !shown.rendition.reverse) {
    return shown.rendition.background == wanted.rendition.background;
  }
  return shown.rendition == wanted.rendition;
}

TextScreen filledScreen(std::uint8_t ch, std::uint8_t attr) {
  TextScreen screen;
  screen.cells.fill(Cell{ch, attr});
  return screen;
}

TEST(TerminalRenderer, OneChangedCellIsAMoveItsColoursAndTheGlyphWithoutAResetAfterIt) {
  const TerminalStrings strings = tokenStrings(ColourDepth::Sixteen);
  TerminalState state;
  TextScreen shown = filledScreen(' ', 0x2F);  // bright white on green
  // Leaves the terminal in white on green, so the first step below needs a move and a glyph but no
  // colours.
  renderScreen(shown, nullptr, strings, state);

  TextScreen next = shown;
  next.at(12, 23) = Cell{'<', 0x2F};
  EXPECT_EQ(renderScreen(next, &shown, strings, state), token("move", {12, 23}) + "<");
  shown = next;
  next.at(12, 24) = Cell{'-', 0x1E};  // yellow on blue, right after it: no move
  // The attribute 0x1E is background 1 and foreground 14 in PC numbering. The terminal's numbering
  // swaps the red and blue bits, so 14 (1110) becomes 11 (1011) and 1 (001) becomes 4 (100).
  EXPECT_EQ(renderScreen(next, &shown, strings, state), token("fg", {11}) + token("bg", {4}) + "-");
  shown = next;
  // The top bit of 0x8E is blink, which leaves background 0. Foreground 11 is already set, so only
  // blink and the background are sent, after a move back from column 25.
  next.at(12, 24) = Cell{'-', 0x8E};  // blinking yellow on black
  EXPECT_EQ(renderScreen(next, &shown, strings, state),
            token("move", {12, 24}) + token("blink") + token("bg", {0}) + "-");
  shown = next;
  // None of the tokens ends blink alone, hence the "off", which costs both colours as well.
  next.at(12, 24) = Cell{'-', 0x0E};  // the blink goes: everything off, then what is needed
  EXPECT_EQ(renderScreen(next, &shown, strings, state),
            token("move", {12, 24}) + token("off") + token("fg", {11}) + token("bg", {0}) + "-");
  shown = next;
  EXPECT_EQ(renderScreen(next, &shown, strings, state), "");  // nothing changed, nothing sent
}

TEST(TerminalRenderer, CellsThatLookTheSameAreNotSentAgain) {
  const TerminalStrings strings = tokenStrings(ColourDepth::Monochrome);
  TerminalState state;
  const TextScreen black = filledScreen(' ', 0x00);
  // After a clear the terminal shows blanks in its own colours: on a monochrome display that
  // is black on black and light grey on black alike.
  EXPECT_EQ(renderScreen(black, nullptr, strings, state),
            token("off") + token("clear") + token("hide"));
  const TextScreen grey = filledScreen(0, 0x07);  // byte 0 shows as a blank too
  // The renderer must compare looks, not bytes: all 2000 cells differ in character and attribute,
  // yet nothing may be sent.
  EXPECT_EQ(renderScreen(grey, &black, strings, state), "");
}

TEST(TerminalRenderer, RowsAndRunsOfBlanksAreErasedRatherThanWritten) {
  const TerminalStrings strings = tokenStrings(ColourDepth::Sixteen);
  TerminalState state;
  TextScreen shown = filledScreen('x', 0x07);
  renderScreen(shown, nullptr, strings, state);
  TextScreen next = shown;
  // Columns 11 to 70 are 60 blanks with x's still to their right, so they take an erase by count.
  // Row 6 has 40 blanks up to the edge. Background 4 is colour 1 in the terminal's numbering, and
  // it is sent once for both rows.
  for (int column = 11; column <= 70; ++column) next.at(5, column) = Cell{' ', 0x47};
  for (int column = 41; column <= 80; ++column) next.at(6, column) = Cell{' ', 0x47};
  EXPECT_EQ(renderScreen(next, &shown, strings, state),
            token("move", {5, 11}) + token("bg", {1}) + token("ech", {60}) +
                token("move", {6, 41}) + token("ech", {40}));

  // Without back-colour erase a coloured blank must be written; in the terminal's own colours
  // it may be erased, to the end of the line or of the screen.
  const TerminalStrings plain =
      tokenStrings(ColourDepth::Monochrome, Margins::LateWrap, Erasing::DefaultOnly);
  // The strings now describe a different terminal, so nothing known about the first one may carry
  // over.
  state = {};
  shown = filledScreen('x', 0x07);
  renderScreen(shown, nullptr, plain, state);
  next = shown;
  for (int column = 41; column <= 80; ++column) next.at(6, column) = Cell{' ', 0x07};
  // Index 7 * 80 is the first cell of row 8, so everything from there on is blank and one erase to
  // the screen's end does it. Row 7 keeps its x's, which is why row 6 is erased separately, to the
  // line's end.
  for (int i = 7 * kScreenColumns; i < kScreenCells; ++i) next.cells[i] = Cell{' ', 0x0F};
  EXPECT_EQ(
      renderScreen(next, &shown, plain, state),
      token("move", {6, 41}) + token("el") + token("move", {8, 1}) + token("bold") + token("ed"));
}

TEST(TerminalRenderer, TheCursorIsShownWhereTheScreenHasIt) {
  const TerminalStrings strings = tokenStrings(ColourDepth::Eight);
  TerminalState state;
  TextScreen shown = filledScreen(' ', 0x07);
  renderScreen(shown, nullptr, strings, state);
  TextScreen next = shown;
  next.cursorVisible = true;
  next.cursorRow = 13;
  next.cursorColumn = 46;
  // The A in column 45 leaves the cursor in column 46, just where the screen wants it.
  next.at(13, 45) = Cell{'A', 0x07};
  // Typed at the cursor: the cursor ends where it is wanted, with no move.
  EXPECT_EQ(renderScreen(next, &shown, strings, state),
            token("move", {13, 45}) + "A" + token("show"));
  shown = next;
  next.cursorVisible = false;
  EXPECT_EQ(renderScreen(next, &shown, strings, state), token("hide"));
}

TEST(TerminalRenderer, TheLastCellIsNeverAllowedToScrollTheTerminal) {
  TextScreen shown = filledScreen(' ', 0x07);
  TextScreen next = shown;
  next.at(25, 80) = Cell{'Z', 0x07};
  struct Case {
    Margins margins;
    std::string sent;
  };
  // With an immediate wrap the renderer turns wrapping off for this one glyph and on again
  // straight after it. Where that cannot be done the cell is not drawn, because a missing glyph is
  // better than a screen moved up a row.
  const Case cases[] = {
      {Margins::LateWrap, token("move", {25, 80}) + "Z"},
      {Margins::None, token("move", {25, 80}) + "Z"},
      {Margins::WrapWithSwitch, token("move", {25, 80}) + token("am-") + "Z" + token("am+")},
      {Margins::WrapWithoutSwitch, ""},  // left out
  };
  for (const Case& c : cases) {
    const TerminalStrings strings = tokenStrings(ColourDepth::Monochrome, c.margins);
    TerminalState state;
    renderScreen(shown, nullptr, strings, state);
    EXPECT_EQ(renderScreen(next, &shown, strings, state), c.sent)
        << "margins " << static_cast<int>(c.margins);
  }
}

TEST(TerminalRenderer, NoByteOfACellReachesTheTerminalAsAControlCharacter) {
  TextScreen screen;  // the rest blank, as after a clear: not sent
  // Attribute 0x70, dark on light, makes even the blank characters differ from the cleared screen,
  // so all 256 cells have to be sent as glyphs. The strings used here have no erase controls that
  // could replace a run of blanks.
  for (int i = 0; i < 256; ++i) screen.cells[i] = Cell{static_cast<std::uint8_t>(i), 0x70};
  for (bool utf8 : {true, false}) {
    const TerminalStrings strings =
        tokenStrings(ColourDepth::Monochrome, Margins::LateWrap, Erasing::None, utf8);
    TerminalState state;
    const std::string sent = renderScreen(screen, nullptr, strings, state);
    std::size_t pos = 0;
    std::vector<char32_t> glyphs;
    while (pos < sent.size()) {
      if (sent[pos] == '\x1b') {
        // The search starts at the ESC, so the } that is itself one of the 256 characters is not
        // taken for the end of a token.
        pos = sent.find('}', pos) + 1;
        continue;
      }
      const auto byte = static_cast<unsigned char>(sent[pos]);
      ASSERT_TRUE(byte >= 0x20 && byte != 0x7F) << "control byte " << int{byte};
      ASSERT_TRUE(utf8 || byte < 0x80);
      glyphs.push_back(decodeUtf8(sent, pos));
    }
    ASSERT_EQ(glyphs.size(), 256u);
    // Cells are sent in order, so the index into `glyphs` is the cell's CP437 byte. Byte 0x1B must
    // arrive as an arrow or a question mark, not as a raw Esc.
    EXPECT_EQ(glyphs[0xB0], utf8 ? U'░' : U':');
    EXPECT_EQ(glyphs[0xC9], utf8 ? U'╔' : U'+');
    EXPECT_EQ(glyphs[0x82], utf8 ? U'é' : U'e');
    EXPECT_EQ(glyphs[0x1B], utf8 ? U'←' : U'?');
    EXPECT_EQ(glyphs['A'], U'A');
  }
}

// Random screens one after the other, played back on the model terminal: after every frame the
// terminal must show each cell as the screen has it, the cursor as it wants it, and never have
// scrolled, whatever the terminal's colours, margins and erasing.
TextScreen changed(TextScreen screen, std::mt19937& random) {
  // Three picks in four come from these short lists, so that equal looks, blanks and foregrounds
  // matching the background come up often; the rest are any byte. The limits 11 and 10 below must
  // follow the lengths of the lists.
  const std::uint8_t attrs[] = {0x07, 0x0F, 0x4F, 0x70, 0x1E, 0x9E, 0x00, 0x77, 0x08, 0x2F, 0xF0};
  const std::uint8_t chars[] = {' ', ' ', 'a', '<', 0xB0, 0xDB, 0x00, 0xFF, 0x1B, 0x82};
  // Gives 0 to n - 1 straight from the generator. The standard fixes the output of mt19937 but not
  // that of its distributions, so the same screens come up with every library.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto attr = [&] { return pick(4) == 0 ? static_cast<std::uint8_t>(pick(256)) : attrs[pick(11)]; };
  auto ch = [&] { return pick(4) == 0 ? static_cast<std::uint8_t>(pick(256)) : chars[pick(10)]; };
  switch (pick(5)) {
    case 0:  // a few cells
      for (int n = pick(5); n >= 0; --n) screen.cells[pick(kScreenCells)] = Cell{ch(), attr()};
      break;
    case 1: {  // a text running on over rows, up to the last cell
      const std::uint8_t a = attr();
      for (int i = pick(kScreenCells), n = pick(200); n > 0 && i < kScreenCells; ++i, --n) {
        screen.cells[i] = Cell{ch(), a};
      }
      break;
    }
    case 2: {  // a box of blanks
      const Cell blank{' ', attr()};
      const int top = 1 + pick(kScreenRows), left = 1 + pick(kScreenColumns);
      // The limits are picked anew each time a loop tests them, so the rows of blanks end in
      // different columns and the erasing meets uneven right edges.
      for (int r = top; r <= std::min(kScreenRows, top + pick(10)); ++r) {
        for (int c = left; c <= std::min(kScreenColumns, left + pick(60)); ++c) {
          screen.at(r, c) = blank;
        }
      }
      break;
    }
    case 3:
      screen.cells.fill(Cell{' ', attr()});
      break;
    // The cells stay as they were and only the cursor changes, so the renderer also meets frames
    // with next to nothing to send.
    default:
      break;
  }
  screen.cursorVisible = pick(3) == 0;
  screen.cursorRow = 1 + pick(kScreenRows);
  screen.cursorColumn = 1 + pick(kScreenColumns);
  return screen;
}

TEST(TerminalRenderer, EveryFrameLeavesTheTerminalShowingTheScreen) {
  // The seed is fixed so that a failure repeats. All 96 combinations draw from this one generator,
  // so adding or leaving out a combination changes the screens of those after it.
  std::mt19937 random(20240611);
  for (ColourDepth depth :
       {ColourDepth::Monochrome, ColourDepth::Eight, ColourDepth::Sixteen, ColourDepth::Direct}) {
    for (Margins margins :
         {Margins::None, Margins::LateWrap, Margins::WrapWithSwitch, Margins::WrapWithoutSwitch}) {
      for (Erasing erasing : {Erasing::None, Erasing::BackColour, Erasing::DefaultOnly}) {
        for (bool utf8 : {true, false}) {
          const TerminalStrings strings = tokenStrings(depth, margins, erasing, utf8);
          SCOPED_TRACE(testing::Message() << "depth " << static_cast<int>(depth) << ", margins "
                                          << static_cast<int>(margins) << ", erasing "
                                          << static_cast<int>(erasing) << ", utf8 " << utf8);
          ModelTerminal terminal(strings);
          TerminalState state;
          TextScreen shown = changed(TextScreen{}, random);
          terminal.play(renderScreen(shown, nullptr, strings, state));
          for (int frame = 0; frame < 40; ++frame) {
            TextScreen next = changed(shown, random);
            // Happens at frames 12, 25 and 38. The junk leaves reverse video and a colour switched
            // on, which the renderer cannot know, so a redraw from an empty state has to reset the
            // attributes before it clears.
            if (frame % 13 == 12) {  // someone else wrote to the terminal: all again
              terminal.play(token("move", {3, 7}) + token("rev") + token("fg", {5}) + "junk");
              state = {};
              terminal.play(renderScreen(next, nullptr, strings, state));
            } else {
              terminal.play(renderScreen(next, &shown, strings, state));
            }
            shown = next;
            ASSERT_EQ(terminal.scrolls, 0) << "frame " << frame;
            for (int i = 0; i < kScreenCells; ++i) {
              // On such a terminal the renderer leaves the last cell out, so it may show anything.
              if (i == kScreenCells - 1 && margins == Margins::WrapWithoutSwitch) continue;
              const auto wanted = expectedLook(shown.cells[i], strings);
              ASSERT_TRUE(looksAlike(terminal.cells[i], wanted))
                  << "frame " << frame << ", row " << i / kScreenColumns + 1 << ", column "
                  << i % kScreenColumns + 1;
            }
            ASSERT_EQ(terminal.cursorShown, shown.cursorVisible) << "frame " << frame;
            if (shown.cursorVisible) {
              EXPECT_EQ(terminal.row, shown.cursorRow);
              EXPECT_EQ(terminal.column, shown.cursorColumn);
              // A glyph written in column 80 also leaves `column` at 80, so the position alone
              // would not show that the cursor still has a wrap waiting.
              EXPECT_FALSE(terminal.pendingWrap);
            }
          }
        }
      }
    }
  }
}

TEST(TerminalRenderer, TheTooSmallMessageIsWrappedAndCentredInTheWindow) {
  const TerminalStrings strings =
      tokenStrings(ColourDepth::Eight, Margins::WrapWithoutSwitch, Erasing::None, /*utf8=*/false);
  TerminalState state;
  // All three words need 15 columns, so the text breaks after "twee". Of 5 rows 3 are spare, one
  // goes above; of 9 columns 1 and 3 are spare, which puts the lines at columns 1 and 2. Without
  // UTF-8 the multiplication sign is sent as x.
  const std::string sent = renderMessage(U"een twee drie \u00D7", 5, 9, strings, state);
  // "een twee" (8) and "drie x" (6): rows 2 and 3 of 5, centred in 9 columns.
  EXPECT_EQ(sent, token("off") + token("clear") + token("hide") + token("move", {2, 1}) +
                      "een twee" + token("move", {3, 2}) + "drie x");

  // A word longer than the window is cut; the window's last cell is never written.
  state = {};
  // The window has 8 cells for 8 letters, but the h would fall in the last one and is dropped, as
  // it could scroll the terminal. The first row needs no move because the clear has put the cursor
  // there.
  EXPECT_EQ(renderMessage(U"abcdefgh", 2, 4, strings, state),
            token("off") + token("clear") + token("hide") + "abcd" + token("move", {2, 1}) + "efg");
}

}  // namespace
}  // namespace torvak
