#include "console/terminal/terminal_front_end.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <string_view>

#include "console/terminal/crash_restore.h"
#include "console/terminal/signal_pipe.h"
#include "console/terminal/write_all.h"

namespace torvak {
namespace {

// How long giving the terminal back may wait for a terminal that takes nothing.
constexpr std::chrono::milliseconds kLeaveLimit{2000};
constexpr std::chrono::milliseconds kLeaveAfterSignalLimit{20};

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Whether the terminal takes UTF-8, judged by the user's locale. The plain C locale (often simply
// no LANG at all) says nothing about the terminal, and today's terminals take UTF-8. A locale that
// names another character set does say something: there only ASCII goes out, since the bytes of
// a UTF-8 sequence could be control codes to such a terminal.
bool chooseUtf8Locale() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  if (localeIsUtf8()) return true;
  const std::string_view name = chosen != nullptr ? chosen : "C";
  if (name == "C" || name == "POSIX") {
    return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && localeIsUtf8();
  }
  return false;
}

// Keys one by one, no echo, no translation; Ctrl-C, Ctrl-Z and Ctrl-\ stay signals, and Ctrl-S
// must not freeze the output.
termios gameModeFrom(const termios& shellMode) {
  termios mode = shellMode;
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
  mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  mode.c_lflag |= ISIG;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

void TerminalFrontEnd::UndoStack::unwind() {
  while (!steps_.empty()) {
    std::function<void()> step = std::move(steps_.back());
    steps_.pop_back();
    step();
  }
}

TerminalFrontEnd::TerminalFrontEnd(const RealClock& clock, const TerminalOptions& options)
    : clock_(clock),
      start_(std::chrono::steady_clock::now()),
      tooSmallMessage_(options.tooSmallMessage) {
  openTerminal(options);
}

TerminalFrontEnd::~TerminalFrontEnd() {
  undo_.unwind();
}

void TerminalFrontEnd::openTerminal(const TerminalOptions& options) {
  loadTerminfo();
  undo_.push([] { unloadTerminfo(); });
  strings_ = describeTerminal(options.monochrome, chooseUtf8Locale());
  if (!options.blink) strings_.blink.clear();
  enterSequence_ = capabilityString("smcup");
  leaveSequence_ = capabilityString("rmcup");
  tcgetattr(STDIN_FILENO, &shellMode_);
  gameMode_ = gameModeFrom(shellMode_);

  signals_ = std::make_unique<SignalPipe>();
  undo_.push([this] { signals_.reset(); });
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  undo_.push([this] {
    if (wakeFd_ >= 0) close(wakeFd_);
    wakeFd_ = -1;
  });
  silenceStderr();
  openOutput();

  enterGameMode();
  undo_.push([this] { leaveGameMode(); });
  crashRestore_ = std::make_unique<CrashRestore>(
      shellMode_, strings_.attributesOff + strings_.showCursor + leaveSequence_, savedStderrFd_,
      outputFd_);
  undo_.push([this] { crashRestore_.reset(); });

  // The screen comes with the first present.
  measureWindow();
}

// Whatever a library writes to stderr would land on the game screen.
void TerminalFrontEnd::silenceStderr() {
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
}

// A terminal that stops reading (a stalled connection, a paused pane) must not keep the program
// from hearing signals. The shell's open file description stays blocking: only our own is made
// non-blocking. Where the terminal cannot be opened again, a signal still ends a blocked write
// through EINTR.
void TerminalFrontEnd::openOutput() {
  outputFd_ = -1;
  if (const char* name = ttyname(STDOUT_FILENO)) {
    const int fd = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    struct stat opened {
    }, standard{};
    if (fd >= 0 && fstat(fd, &opened) == 0 && fstat(STDOUT_FILENO, &standard) == 0 &&
        S_ISCHR(opened.st_mode) && opened.st_rdev == standard.st_rdev) {
      outputFd_ = fd;
    } else if (fd >= 0) {
      close(fd);
    }
  }
  if (outputFd_ < 0) outputFd_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (outputFd_ < 0) outputFd_ = STDOUT_FILENO;
  undo_.push([this] {
    if (outputFd_ != STDOUT_FILENO) close(outputFd_);
    outputFd_ = -1;
  });
}

void TerminalFrontEnd::send(const std::string& bytes) {
  // A terminal that has gone shows up as a failed read, which ends the program.
  const WriteOutcome outcome = writeAll(outputFd_, bytes, {.interruptFd = signals_->endingFd()});
  if (outcome == WriteOutcome::Interrupted) {
    outputCut_ = true;
    handleSignals();
  }
}

void TerminalFrontEnd::enterGameMode() {
  tcsetattr(STDIN_FILENO, TCSANOW, &gameMode_);
  terminal_ = {};
  send(enterSequence_);
}

void TerminalFrontEnd::leaveGameMode() {
  // The cursor to the bottom line, for terminals without an alternate screen. CAN ends a control
  // sequence that a cut write left open.
  const std::string leave = (outputCut_ ? "\x18" : "") + strings_.attributesOff +
                            strings_.moveCursor(windowRows_, 1) + strings_.showCursor +
                            leaveSequence_;
  // As much as the terminal takes: one that stopped reading must not keep the program from
  // ending, least of all after a signal.
  const bool ending = signals_ != nullptr && signals_->endingSignalCame();
  const auto limit = ending ? kLeaveAfterSignalLimit : kLeaveLimit;
  if (writeAll(outputFd_, leave, {.limit = limit}) == WriteOutcome::Written) outputCut_ = false;
  tcsetattr(STDIN_FILENO, TCSANOW, &shellMode_);
}

std::int64_t TerminalFrontEnd::elapsedMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

void TerminalFrontEnd::present(const TextScreen& screen) {
  if (!fullRedraw_ && screen.sameImage(shown_)) return;
  if (!tooSmall_) {
    send(renderScreen(screen, fullRedraw_ ? nullptr : &shown_, strings_, terminal_));
    fullRedraw_ = false;
  }
  shown_ = screen;
}

void TerminalFrontEnd::measureWindow() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    windowRows_ = size.ws_row;
    windowColumns_ = size.ws_col;
  } else if (capabilityNumber("lines") > 0 && capabilityNumber("cols") > 0) {
    windowRows_ = capabilityNumber("lines");
    windowColumns_ = capabilityNumber("cols");
  }
  tooSmall_ = windowRows_ < kScreenRows || windowColumns_ < kScreenColumns;
  if (tooSmall_) {
    send(renderMessage(tooSmallMessage_, windowRows_, windowColumns_, strings_, terminal_));
    fullRedraw_ = true;
  }
}

// After a resize, a resume or anything else that leaves the terminal's contents unknown: the
// whole screen again, or the message while the window is too small.
void TerminalFrontEnd::fitToWindow() {
  terminal_ = {};
  measureWindow();
  if (!tooSmall_) {
    send(renderScreen(shown_, nullptr, strings_, terminal_));
    fullRedraw_ = false;
  }
}

void TerminalFrontEnd::suspend() {
  leaveGameMode();
  signals_->suspendProcess();
  enterGameMode();
  fitToWindow();
}

bool TerminalFrontEnd::handleSignals() {
  const unsigned pending = signals_->takePending();
  if (pending == 0) return false;
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    if (SignalPipe::has(pending, signalNumber)) throw ProgramInterrupted{signalNumber};
  }
  if (SignalPipe::has(pending, SIGTSTP)) {
    suspend();
    return true;
  }
  if (SignalPipe::has(pending, SIGCONT)) {
    // Stopped and continued from outside: the terminal may have been used meanwhile.
    tcsetattr(STDIN_FILENO, TCSANOW, &gameMode_);
    fitToWindow();
    return true;
  }
  if (SignalPipe::has(pending, SIGWINCH)) fitToWindow();
  return false;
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
  pollfd fds[3] = {{STDIN_FILENO, POLLIN, 0}, {signals_->fd(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  const int ready = ppoll(fds, 3, timeoutPointer, nullptr);
  if (ready > 0 && (fds[2].revents & POLLIN) != 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto taken = read(wakeFd_, &count, sizeof count);
    woken_ = true;
  }
  if (ready < 0 && errno != EINTR) throw ProgramInterrupted{SIGHUP};
  // While the program was stopped the shell may have read what poll saw waiting; a read now
  // could block, so the next wait looks again.
  const bool wasStopped = handleSignals();
  if (!wasStopped && ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    readInput(keys);
  }
  deliver(decoder_.expire(elapsedMs()), keys);
}

void TerminalFrontEnd::wake() {
  const std::uint64_t one = 1;
  if (wakeFd_ >= 0) [[maybe_unused]]
    const auto written = write(wakeFd_, &one, sizeof one);
}

void TerminalFrontEnd::poll(KeyQueue& keys) {
  waitOnce(std::chrono::steady_clock::now(), keys);
}

void TerminalFrontEnd::waitForKey(KeyQueue& keys) {
  woken_ = false;
  while (keys.empty() && !woken_) waitOnce(std::nullopt, keys);
}

void TerminalFrontEnd::waitUntil(KeyQueue& keys, Cycles deadline) {
  // At least a millisecond a round, so that rounding between the two clocks can never turn this
  // into a spin that also stops signals from being handled.
  constexpr auto kShortestWait = std::chrono::milliseconds(1);
  woken_ = false;
  while (clock_.now() < deadline && !woken_) {
    const auto left = std::max<std::chrono::steady_clock::duration>(
        clock_.realDurationUntil(deadline), kShortestWait);
    waitOnce(std::chrono::steady_clock::now() + left, keys);
  }
}

}  // namespace torvak
