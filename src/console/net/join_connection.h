#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/keys.h"
#include "console/net/server_messages.h"
#include "console/text_screen.h"

namespace torvak::net {

struct JoinSettings {
  std::string host;  // the host's name or address
  int port = 0;
  bool tls = false;       // wss://, through a TLS reverse proxy; the certificate is checked
  std::string code;       // the join code as the person typed it
  int seat = 0;           // 1..4, or 0 to watch
  bool reconnect = true;  // after a lost connection, again and again until the table ends
  // The tries come ever less often, down to one in this long.
  std::chrono::milliseconds longestRetry{5000};
  // The device's clock: tones arrive placed on it. Read on the connection's thread, so it must
  // be safe there (RealClock is). None: tones stay on the host's clock.
  const Clock* deviceClock = nullptr;
  // Called on the connection's thread when there is news: it should only wake the device's wait.
  std::function<void()> wake;
};

enum class LinkState {
  Connecting,  // the first time, or again after a lost connection
  Joined,      // the host took the code
  Ended,       // for good: the host ended the table or refused the code; see TableNews::ended
};

// What came from the host since the last look.
struct TableNews {
  std::optional<TextScreen> screen;  // the host's screen, when it changed
  std::vector<ScheduledTone> tones;  // on the device's clock when one was given
  std::vector<DeviceBeep> beeps;     // refused keys of this device
  std::optional<SeatState> seats;    // when they changed
  std::optional<TableEnded> ended;
  LinkState state = LinkState::Connecting;
};

// A device's connection to a host's table, on a thread of its own: it presents the code, picks
// the seat, mirrors the host's screen and sends keys. A lost connection is made again (with the
// same seat) until the host ends the table.
class JoinConnection {
 public:
  static std::unique_ptr<JoinConnection> start(JoinSettings settings, std::string& error);
  ~JoinConnection();
  JoinConnection(const JoinConnection&) = delete;
  JoinConnection& operator=(const JoinConnection&) = delete;

  // Sent once joined; keys typed before that, beyond 64 unsent or faster than the device's key
  // rate (message_kinds.h) are dropped.
  void sendKey(const Key& key);
  void pickSeat(int seat);
  TableNews takeNews();

  class Impl;

 private:
  explicit JoinConnection(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace torvak::net
