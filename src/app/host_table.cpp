#include <cstdio>
#include <string>

#include "app/local_address.h"
#include "app/network_table.h"
#include "app/page_folder.h"
#include "app/table.h"
#include "console/net/join_code.h"

namespace torvak {
namespace {

bool listensEverywhere(const std::string& address) {
  return address == kAllInterfaces || address == "::";
}

void waitForEnterKey() {
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
  }
}

}  // namespace

std::unique_ptr<HostedTable> hostTable(const ListenAddress& listen, const Clock& clock,
                                       bool waitForEnter) {
  const auto code = net::newJoinCode();
  if (!code) throw TableNotOpened{"the system gives no random numbers for the join code"};
  net::HostSettings settings;
  settings.address = listen.address;
  settings.port = listen.port;
  const auto page = findPageFolder();
  if (page) settings.pageFolder = *page;
  settings.code = *code;
  settings.cyclesPerRealSecond = clock.cyclesPerRealSecond();
  std::string error;
  auto table = NetworkTable::start(std::move(settings), error);
  if (!table) throw TableNotOpened{error};

  const std::string host =
      listensEverywhere(listen.address) ? firstNetworkAddress() : listen.address;
  const int port = table->host().port();
  const std::string shownCode = net::formatJoinCode(*code);
  std::string text = "TORVAK serves a table at " + joinUrl(host, port, shownCode) + "\n";
  text += page ? "Join in a browser at that address, or in a terminal with\n"
               : "Browsers cannot join: the game's page is not built here (make web). Join in a\n"
                 "terminal with\n";
  text += "  torvak --join " + hostAndPort(host, port) + " " + shownCode + " --seat N\n";
  text += "(N from 1 to 4; without --seat the device watches).\n";
  if (waitForEnter) text += "Press Enter to start the game.\n";
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  if (waitForEnter) waitForEnterKey();
  return table;
}

}  // namespace torvak
