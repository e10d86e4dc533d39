#include "console/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/cp437.h"
#include "console/terminal/crash_restore.h"
#include "console/terminal/signal_pipe.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace torvak {
namespace {

constexpr std::wstring_view kTooSmallMessage =
    L"Het venster is te klein voor TORVAK: maak het minstens 80 \u00D7 25 tekens groot.";

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The glyphs need a UTF-8 locale; the user's own comes first.
bool chooseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (localeIsUtf8()) return true;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && localeIsUtf8()) return true;
  return false;
}

std::string terminfoString(const char* capability) {
  const char* value = tigetstr(capability);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

bool environmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// Word-wrapped lines of `text`, none longer than `width`.
std::vector<std::wstring> wrapped(std::wstring_view text, std::size_t width) {
  std::vector<std::wstring> lines;
  std::wstring line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(L' ', pos);
    if (end == std::wstring_view::npos) end = text.size();
    std::wstring_view word = text.substr(pos, end - pos);
    pos = end + 1;
    while (!word.empty()) {
      const std::size_t room = line.empty() ? width : width - std::min(width, line.size() + 1);
      if (word.size() <= room) {
        if (!line.empty()) line += L' ';
        line += word;
        word = {};
      } else if (line.empty()) {
        line = word.substr(0, width);
        word.remove_prefix(std::min(width, word.size()));
        lines.push_back(std::move(line));
        line = {};
      } else {
        lines.push_back(std::move(line));
        line = {};
      }
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

void TerminalFrontEnd::UndoStack::unwind() {
  while (!steps_.empty()) {
    std::function<void()> step = std::move(steps_.back());
    steps_.pop_back();
    step();
  }
}

TerminalFrontEnd::TerminalFrontEnd(const RealClock& clock, bool monochromeWanted)
    : clock_(clock), start_(std::chrono::steady_clock::now()) {
  if (!environmentSet("TERM")) {
    throw TerminalUnavailable{"TERM is not set, so the terminal type is unknown."};
  }
  utf8_ = chooseUtf8Locale();
  tcgetattr(STDIN_FILENO, &shellMode_);
  // Our handlers go in before ncurses starts, so it leaves these signals to us.
  signals_ = std::make_unique<SignalPipe>();
  undo_.push([this] { signals_.reset(); });
  openScreen(monochromeWanted);
}

TerminalFrontEnd::~TerminalFrontEnd() {
  undo_.unwind();
}

void TerminalFrontEnd::openScreen(bool monochromeWanted) {
  use_tioctl(TRUE);
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    throw TerminalUnavailable{"the terminal type '" + std::string(std::getenv("TERM")) +
                              "' is unknown."};
  }
  undo_.push([this] {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  });
  if (terminfoString("cup").empty()) {
    throw TerminalUnavailable{"the terminal type '" + std::string(std::getenv("TERM")) +
                              "' cannot place the cursor."};
  }

  // Whatever a library writes to stderr would land on the game screen.
  savedStderrFd_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (savedStderrFd_ >= 0 && devNull >= 0) {
    dup2(devNull, STDERR_FILENO);
    undo_.push([this] {
      dup2(savedStderrFd_, STDERR_FILENO);
      close(savedStderrFd_);
      savedStderrFd_ = -1;
    });
  } else if (savedStderrFd_ >= 0) {
    close(savedStderrFd_);
    savedStderrFd_ = -1;
  }
  if (devNull >= 0) close(devNull);

  // cbreak keeps ISIG, so Ctrl-C, Ctrl-Z and Ctrl-\ stay signals. Ctrl-S must not freeze the
  // output: flow control goes off.
  cbreak();
  noecho();
  nonl();
  typeahead(-1);  // never cut an update short because a key is waiting
  leaveok(stdscr, TRUE);
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) == 0) {
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
  def_prog_mode();

  depth_ = chooseColourDepth({.hasColours = has_colors() != FALSE,
                              .colours = tigetnum("colors"),
                              .colourPairs = tigetnum("pairs"),
                              .noColourWanted = monochromeWanted || environmentSet("NO_COLOR")});
  if (depth_ != ColourDepth::Monochrome && start_color() == OK) {
    const std::vector<PairColours> pairs = colourPairs(depth_);
    for (std::size_t i = 1; i < pairs.size(); ++i) {
      init_extended_pair(static_cast<int>(i), pairs[i].foreground, pairs[i].background);
    }
  } else {
    depth_ = ColourDepth::Monochrome;
  }

  crashRestore_ = std::make_unique<CrashRestore>(
      shellMode_, terminfoString("sgr0") + terminfoString("cnorm") + terminfoString("rmcup"),
      savedStderrFd_);
  undo_.push([this] { crashRestore_.reset(); });

  setCursorShown(false);
  tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns;
  if (tooSmall_) drawTooSmallMessage();
}

std::int64_t TerminalFrontEnd::elapsedMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

void TerminalFrontEnd::present(const TextScreen& screen) {
  if (!fullRedraw_ && screen.sameImage(shown_)) return;
  if (!tooSmall_) {
    drawScreen(screen, fullRedraw_ ? nullptr : &shown_);
    fullRedraw_ = false;
  }
  shown_ = screen;
}

void TerminalFrontEnd::drawScreen(const TextScreen& screen, const TextScreen* previous) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      if (previous == nullptr || previous->at(row, column) != cell) drawCell(row, column, cell);
    }
  }
  if (!screen.cursorVisible) {
    setCursorShown(false);
    leaveok(stdscr, TRUE);
  } else {
    leaveok(stdscr, FALSE);
    wmove(stdscr, screen.cursorRow - 1, std::min(screen.cursorColumn, kScreenColumns) - 1);
  }
  wnoutrefresh(stdscr);
  doupdate();
  // Shown only once it stands where it belongs.
  if (screen.cursorVisible) setCursorShown(true);
}

void TerminalFrontEnd::drawCell(int row, int column, const Cell& cell) {
  const CellLook look = cellLook(cell.attr, depth_);
  char32_t glyph = look.blank ? U' ' : cp437ToUnicode(cell.ch);
  if (!utf8_ && glyph >= 0x80) glyph = U'?';
  const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.reverse) attributes |= A_REVERSE;
  if (look.blink) attributes |= A_BLINK;
  cchar_t character{};
  setcchar(&character, text, attributes, static_cast<short>(look.pair), nullptr);
  // The bottom-right cell reports an error (the cursor cannot move past it) but is drawn.
  mvwadd_wch(stdscr, row - 1, column - 1, &character);
}

void TerminalFrontEnd::drawTooSmallMessage() {
  werase(stdscr);
  wattrset(stdscr, A_NORMAL);
  const auto lines = wrapped(kTooSmallMessage, static_cast<std::size_t>(std::max(COLS, 1)));
  const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < LINES; ++i) {
    const int left = std::max(0, (COLS - static_cast<int>(lines[i].size())) / 2);
    mvwaddnwstr(stdscr, top + static_cast<int>(i), left, lines[i].c_str(),
                static_cast<int>(lines[i].size()));
  }
  setCursorShown(false);
  leaveok(stdscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalFrontEnd::setCursorShown(bool shown) {
  if (cursorShown_ == static_cast<int>(shown)) return;
  curs_set(shown ? 1 : 0);
  cursorShown_ = shown;
}

// After a resize, a resume or anything else that leaves the terminal's contents unknown: the
// whole screen again, or the message while the window is too small.
void TerminalFrontEnd::fitToWindow() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  tooSmall_ = LINES < kScreenRows || COLS < kScreenColumns;
  cursorShown_ = -1;
  werase(stdscr);
  clearok(curscr, TRUE);
  if (tooSmall_) {
    drawTooSmallMessage();
    fullRedraw_ = true;
  } else {
    drawScreen(shown_, nullptr);
    fullRedraw_ = false;
  }
}

void TerminalFrontEnd::suspend() {
  endwin();
  signals_->suspendProcess();
  // The next update puts the program's terminal modes and screen back.
  fitToWindow();
}

void TerminalFrontEnd::handleSignals() {
  const unsigned pending = signals_->takePending();
  if (pending == 0) return;
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    if (SignalPipe::has(pending, signalNumber)) throw ProgramInterrupted{signalNumber};
  }
  if (SignalPipe::has(pending, SIGTSTP)) {
    suspend();
  } else if (SignalPipe::has(pending, SIGCONT)) {
    // Stopped and continued from outside: the terminal may have been used meanwhile.
    reset_prog_mode();
    fitToWindow();
  } else if (SignalPipe::has(pending, SIGWINCH)) {
    fitToWindow();
  }
}

void TerminalFrontEnd::deliver(const std::vector<Key>& decoded, KeyQueue& keys) const {
  if (tooSmall_) return;  // keys typed at the message are not for the game
  for (const Key& key : decoded) keys.push(key);
}

void TerminalFrontEnd::readInput(KeyQueue& keys) {
  char buffer[4096];
  const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
  if (count > 0) {
    deliver(decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(count)), elapsedMs()),
            keys);
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // The terminal has gone: end as a hang-up would.
  throw ProgramInterrupted{SIGHUP};
}

void TerminalFrontEnd::waitOnce(std::optional<TimePoint> until, KeyQueue& keys) {
  std::optional<TimePoint> wakeUp = until;
  if (const auto escapeDeadline = decoder_.deadlineMs()) {
    const TimePoint escapeTime = start_ + std::chrono::milliseconds(*escapeDeadline);
    if (!wakeUp || escapeTime < *wakeUp) wakeUp = escapeTime;
  }
  timespec timeout{};
  timespec* timeoutPointer = nullptr;
  if (wakeUp) {
    const auto left = std::max(std::chrono::steady_clock::duration::zero(),
                               *wakeUp - std::chrono::steady_clock::now());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timeout.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    timeout.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    timeoutPointer = &timeout;
  }
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_->fd(), POLLIN, 0}};
  const int ready = ppoll(fds, 2, timeoutPointer, nullptr);
  if (ready < 0 && errno != EINTR) throw ProgramInterrupted{SIGHUP};
  handleSignals();
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) readInput(keys);
  deliver(decoder_.expire(elapsedMs()), keys);
}

void TerminalFrontEnd::poll(KeyQueue& keys) {
  waitOnce(std::chrono::steady_clock::now(), keys);
}

void TerminalFrontEnd::waitForKey(KeyQueue& keys) {
  while (keys.empty()) waitOnce(std::nullopt, keys);
}

void TerminalFrontEnd::waitUntil(KeyQueue& keys, Cycles deadline) {
  while (clock_.now() < deadline) {
    const auto left = clock_.realDurationUntil(deadline);
    if (left <= std::chrono::steady_clock::duration::zero()) break;
    waitOnce(std::chrono::steady_clock::now() + left, keys);
  }
}

}  // namespace torvak
