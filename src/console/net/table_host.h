#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/audio_out.h"
#include "console/clock.h"
#include "console/keys.h"
#include "console/net/join_code.h"
#include "console/net/message_kinds.h"
#include "console/net/seat_table.h"
#include "console/net/server_messages.h"
#include "console/text_screen.h"

namespace torvak::net {

// What the host allows; a connection that goes beyond a limit of its own is closed, and only it.
struct HostLimits {
  int maxConnections = 64;    // open sockets of any kind, the page's files included
  int maxDevices = 16;        // joined devices: four seats and the watchers
  int maxUnjoined = 16;       // WebSocket connections that have not given the code yet
  int joinSeconds = 10;       // to give the code after the WebSocket opened
  int handshakeSeconds = 10;  // for a request's headers and the WebSocket handshake
  double messagesPerSecond = kHostMessagesPerSecond;  // from one device, on average ...
  double messageBurst = kHostMessageBurst;            // ... and at once
  double wrongCodesPerSecond = 10;  // over all connections: guessing the code stays hopeless
  double wrongCodeBurst = 20;
  std::size_t keysWaiting = 64;  // keys the game has not taken yet; more are dropped
  std::size_t tonesKept = 256;   // a device that falls further behind skips the oldest
  int idlePingSeconds = 30;      // a silent device is pinged ...
  int idleHangupSeconds = 75;    // ... and dropped (keeping its seat) when it stays silent
};

struct HostSettings {
  std::string address;  // the one address to listen on ("127.0.0.1", "192.168.1.20", "::1")
  int port = 0;         // 0: a free port the system picks
  std::filesystem::path pageFolder;  // the built page (index.html, torvak.js, ...); empty: none
  JoinCode code;
  double cyclesPerRealSecond = kTimerHz;  // the game clock's speed
  HostLimits limits;
  // Called on the host's thread when keys have arrived or the seats changed: it should only
  // wake the game thread's wait (write to a pipe, say), which then calls takeKeys().
  std::function<void()> wake;
};

// A key from a joined device, with the seat the device held when the key arrived (0: watching).
struct SeatedKey {
  DeviceId device = 0;
  int seat = 0;
  Key key;
};

// What the host's thread counts, for tests and figures.
struct HostCounts {
  int sockets = 0;     // open connections of any kind
  int devices = 0;     // joined
  int unjoined = 0;    // WebSocket connections that have not given the code yet
  int refused = 0;     // connections closed for a malformed, oversized or hasty message
  int wrongCodes = 0;  // join requests refused for their code
  int filesServed = 0;
};

// The table's server: the page's files and one WebSocket endpoint, on a thread of its own. The
// game thread hands it screens and tones and takes the devices' keys; it never blocks on the
// network. Only a device that gave the join code sees anything of the game.
class TableHost {
 public:
  // Listens on the address and port and starts the thread; none, with `error` saying why, when
  // it cannot listen there.
  static std::unique_ptr<TableHost> start(HostSettings settings, std::string& error);
  ~TableHost();
  TableHost(const TableHost&) = delete;
  TableHost& operator=(const TableHost&) = delete;

  int port() const;

  // The screen as the game shows it now; each device is sent the cells that changed for it.
  void showScreen(const TextScreen& screen);
  // A tone as the speaker scheduled it, with the clock's reading now.
  void playTone(const ScheduledTone& tone, Cycles hostNow);
  // A refused key's beep, on that device alone.
  void beepDevice(DeviceId device, const DeviceBeep& beep);
  // The keys that have arrived since the last call, oldest first.
  std::vector<SeatedKey> takeKeys();
  // Who sits where (yourSeat is 0: the host sits in none).
  SeatState seats() const;
  HostCounts counts() const;

  // Tells every joined device that the table has ended, with `cp437Text` for its screen, waits
  // up to `flushLimit` for them to have it, then closes everything and stops the thread. Nothing
  // is sent after it.
  void endTable(std::string_view cp437Text,
                std::chrono::milliseconds flushLimit = std::chrono::milliseconds(500));

  class Impl;

 private:
  explicit TableHost(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace torvak::net
