#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "console/net/wire_bytes.h"

namespace torvak::net {

// What the page's connection to the host's table brings: it opened, it closed (it is made again by
// itself), or a message came.
struct SocketOpened {};
struct SocketClosed {};
using SocketEvent = std::variant<SocketOpened, SocketClosed, Bytes>;

// The page's own WebSocket to the table endpoint beside the page (browser_socket.js). Each event
// ends the program's wait for a key, so it is taken at once.
class BrowserSocket {
 public:
  // Connects, and keeps connecting after each loss.
  void start();
  // The next event, or none.
  std::optional<SocketEvent> next();
  // Sent when the connection is open; dropped otherwise.
  void send(std::span<const std::uint8_t> message);
  // The host took the code: a later loss is tried again soon.
  void joined();
  // Leaves this connection and makes another.
  void drop();

 private:
  Bytes buffer_;
};

}  // namespace torvak::net
