/*
 * Puts the terminal back in order when the process dies of a fatal signal. The constructor copies
 * all the handler needs into static state and then installs it; the destructor reinstates the
 * earlier handlers. Only one instance may exist at a time, since a second would overwrite that
 * state and record restoreOnCrash as the previous handler.
 */
#include "console/terminal/crash_restore.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>

namespace torvak {
namespace {

constexpr std::array kFatal = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

struct RestoreState {
  termios shellMode{};
  std::array<char, 256> sequence{};
  std::size_t sequenceLength = 0;
  int savedStderrFd = -1;
  int outputFd = STDOUT_FILENO;
  std::array<struct sigaction, kFatal.size()> previous{};
};
// A signal handler can reach nothing but static storage.
RestoreState state;

void restoreOnCrash(int signalNumber, siginfo_t* info, void*) {
  // Only async-signal-safe calls are allowed here, which is why the sequence is a plain array
  // filled beforehand.
  [[maybe_unused]] const auto written =
      write(state.outputFd, state.sequence.data(), state.sequenceLength);
  tcsetattr(STDIN_FILENO, TCSANOW, &state.shellMode);
  if (state.savedStderrFd >= 0) dup2(state.savedStderrFd, STDERR_FILENO);
  for (std::size_t i = 0; i < kFatal.size(); ++i) {
    if (kFatal[i] == signalNumber) sigaction(signalNumber, &state.previous[i], nullptr);
  }
  // A fault happens again when the handler returns; a signal that was sent is sent again.
  if (signalNumber == SIGABRT || info->si_code <= 0) raise(signalNumber);
}

}  // namespace

CrashRestore::CrashRestore(const termios& shellMode, const std::string& resetSequence,
                           int savedStderrFd, int outputFd) {
  state.shellMode = shellMode;
  state.sequenceLength = std::min(resetSequence.size(), state.sequence.size());
  std::copy_n(resetSequence.begin(), state.sequenceLength, state.sequence.begin());
  state.savedStderrFd = savedStderrFd;
  state.outputFd = outputFd;
  struct sigaction action {};
  action.sa_sigaction = restoreOnCrash;
  sigemptyset(&action.sa_mask);
  // Without SA_NODEFER the signal stays blocked while its handler runs, so a raise() there is
  // delivered after the return, to the previous action.
  action.sa_flags = SA_SIGINFO;
  for (std::size_t i = 0; i < kFatal.size(); ++i) sigaction(kFatal[i], &action, &state.previous[i]);
}

CrashRestore::~CrashRestore() {
  for (std::size_t i = 0; i < kFatal.size(); ++i) sigaction(kFatal[i], &state.previous[i], nullptr);
}

}  // namespace torvak
