#include "console/terminal/signal_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace torvak {
namespace {

constexpr std::array kCaught = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGTSTP, SIGCONT};

// A signal handler can reach nothing but static storage.
std::atomic<unsigned> pendingSignals{0};
int pipeWriteFd = -1;
int pipeReadFd = -1;
// Readable from the first signal that ends the program on, never emptied: what a write that the
// terminal does not take waits on besides the terminal.
int endingWriteFd = -1;
int endingReadFd = -1;
std::array<struct sigaction, kCaught.size()> previousActions{};
struct sigaction previousPipeAction {};

bool endsTheProgram(int signalNumber) {
  return signalNumber == SIGINT || signalNumber == SIGTERM || signalNumber == SIGHUP ||
         signalNumber == SIGQUIT;
}

void wake(int fd) {
  if (fd < 0) return;
  const char byte = 0;
  [[maybe_unused]] const auto written = write(fd, &byte, 1);
}

void noteSignal(int signalNumber) {
  const int savedErrno = errno;
  pendingSignals.fetch_or(1u << signalNumber);
  wake(pipeWriteFd);
  if (endsTheProgram(signalNumber)) wake(endingWriteFd);
  errno = savedErrno;
}

void install(int signalNumber, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  // A signal that ends the program also ends a blocking call (a wait for a lock), so that the
  // program can act on it at once.
  action.sa_flags = endsTheProgram(signalNumber) ? 0 : SA_RESTART;
  sigaction(signalNumber, &action, previous);
}

}  // namespace

SignalPipe::SignalPipe() {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category());
  int ending[2];
  if (pipe2(ending, O_NONBLOCK | O_CLOEXEC) != 0) {
    const int failure = errno;
    close(fds[0]);
    close(fds[1]);
    throw std::system_error(failure, std::generic_category());
  }
  pipeReadFd = fds[0];
  pipeWriteFd = fds[1];
  endingReadFd = ending[0];
  endingWriteFd = ending[1];
  pendingSignals = 0;
  for (std::size_t i = 0; i < kCaught.size(); ++i) install(kCaught[i], &previousActions[i]);
  // A terminal that went away must end the program through a failed read, not kill it mid-write.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previousPipeAction);
}

SignalPipe::~SignalPipe() {
  for (std::size_t i = 0; i < kCaught.size(); ++i)
    sigaction(kCaught[i], &previousActions[i], nullptr);
  sigaction(SIGPIPE, &previousPipeAction, nullptr);
  close(pipeReadFd);
  close(pipeWriteFd);
  close(endingReadFd);
  close(endingWriteFd);
  pipeReadFd = pipeWriteFd = endingReadFd = endingWriteFd = -1;
}

int SignalPipe::fd() const {
  return pipeReadFd;
}

int SignalPipe::endingFd() const {
  return endingReadFd;
}

bool SignalPipe::endingSignalCame() const {
  pollfd ready{endingReadFd, POLLIN, 0};
  return poll(&ready, 1, 0) > 0;
}

unsigned SignalPipe::takePending() {
  char buffer[64];
  while (read(pipeReadFd, buffer, sizeof buffer) > 0) {
  }
  return pendingSignals.exchange(0);
}

void SignalPipe::suspendProcess() {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &defaultAction, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // stops here until SIGCONT
  sigaction(SIGTSTP, &ours, nullptr);
  pendingSignals.fetch_and(~(1u << SIGCONT));
}

}  // namespace torvak
