/*
 * Opens a table that other devices can join, prints how to reach it, and hands it to the caller,
 * who owns it from then on. The code and port come from what the data folder holds, so a resumed
 * game can return to its old place. The address is printed only after the host has started,
 * because the port is read back from it. When asked to, it then blocks until Enter; a failure to
 * open, or an ending signal during that wait, leaves as an exception.
 */
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/local_address.h"
#include "app/network_table.h"
#include "app/page_folder.h"
#include "app/stored_table.h"
#include "app/table.h"
#include "console/front_end.h"
#include "console/net/join_code.h"
#include "console/terminal/signal_pipe.h"

namespace torvak {
namespace {

// The folder the game keeps its files in: the one it runs in.
const std::filesystem::path kDataFolder = ".";

// A wildcard address can be listened on but not dialled, so the printed address needs another host
// name in its place.
bool listensEverywhere(const std::string& address) {
  return address == kAllInterfaces || address == "::";
}

// Until Enter or the end of standard input. A signal that ends the program ends the wait, so
// that the devices that joined meanwhile hear of the table's end before the program goes.
void waitForEnterKey() {
  SignalPipe signals;
  for (;;) {
    // Built afresh on each pass: when a signal interrupts poll, revents is still 0 and standard
    // input is not read, which could block.
    std::array<pollfd, 2> ready{{{STDIN_FILENO, POLLIN, 0}, {signals.fd(), POLLIN, 0}}};
    if (poll(ready.data(), ready.size(), -1) < 0 && errno != EINTR) return;
    const unsigned pending = signals.takePending();
    for (const int ending : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      if (SignalPipe::has(pending, ending)) throw ProgramInterrupted{ending};
    }
    if (SignalPipe::has(pending, SIGTSTP)) signals.suspendProcess();
    if (ready[0].revents == 0) continue;
    char c = 0;
    // One byte at a time and past stdio's buffer, so input typed after the newline stays unread
    // for whoever reads next.
    const ssize_t got = read(STDIN_FILENO, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    // End of input and read errors count as Enter, so a closed standard input does not hold up the
    // game.
    if (got <= 0 || c == '\n') return;
  }
}

// Null on failure, with the reason in `error`. The port is taken from `opening`, not from
// `listen`, which lets the caller try again with another one.
std::unique_ptr<NetworkTable> startTable(const ListenAddress& listen, const TableOpening& opening,
                                         const std::optional<std::filesystem::path>& page,
                                         double cyclesPerRealSecond, std::string& error) {
  net::HostSettings settings;
  settings.address = listen.address;
  settings.port = opening.port;
  if (page) settings.pageFolder = *page;
  settings.code = opening.code;
  settings.cyclesPerRealSecond = cyclesPerRealSecond;
  return NetworkTable::start(std::move(settings), error);
}

}  // namespace

std::unique_ptr<HostedTable> hostTable(const ListenAddress& listen, const Clock& clock,
                                       bool waitForEnter, Language language) {
  std::optional<TableOpening> opening = openingIn(kDataFolder, listen.port);
  if (!opening) throw TableNotOpened{"the system gives no random numbers for the join code"};
  const auto page = findPageFolder();
  std::string error;
  auto table = startTable(listen, *opening, page, clock.cyclesPerRealSecond(), error);
  // The kept table's port may have been taken since: the game goes on, on another.
  if (!table && opening->keptPort != 0 && listen.port == 0) {
    // Reached only if the caller asked for no particular port. keptPort stays as it was, so the
    // text below can tell that the port has changed.
    opening->port = 0;
    table = startTable(listen, *opening, page, clock.cyclesPerRealSecond(), error);
  }
  if (!table) throw TableNotOpened{error};
  table->keepIn(kDataFolder);
  table->speak(language);

  const std::string host =
      listensEverywhere(listen.address) ? firstNetworkAddress() : listen.address;
  const int port = table->host().port();
  const std::string shownCode = net::formatJoinCode(opening->code);
  std::string text = "TORVAK serves a table at " + joinUrl(host, port, shownCode) + "\n";
  // With no kept port (0) neither sentence is printed. A kept port of 5000 and a host on 5000 give
  // the first, a host on 5001 the second.
  if (opening->keptPort == port) {
    text += "The saved game's table again: its devices come back to it by themselves.\n";
  } else if (opening->keptPort != 0) {
    text += "The saved game's table again, but not on its port " +
            std::to_string(opening->keptPort) + ": its devices must join again.\n";
  }
  text += page ? "Join in a browser at that address, or in a terminal with\n"
               : "Browsers cannot join: the game's page is not built here (make web). Join in a\n"
                 "terminal with\n";
  text += "  torvak --join " + hostAndPort(host, port) + " " + shownCode + " --seat N\n";
  text += "(N from 1 to 4; without --seat the device watches).\n";
  if (waitForEnter) text += "Press Enter to start the game.\n";
  std::fputs(text.c_str(), stdout);
  // The text may sit in a buffer when stdout is not a terminal; it has to be out before the wait
  // below blocks.
  std::fflush(stdout);
  if (waitForEnter) waitForEnterKey();
  return table;
}

}  // namespace torvak
