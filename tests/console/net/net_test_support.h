#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/net/join_connection.h"
#include "console/net/wire_bytes.h"

namespace torvak::net::testing {

using namespace std::chrono_literals;

// Waits, checking now and then, until `done` holds or `limit` has passed; returns whether it held.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s);

// A plain TCP connection to the loopback, for what no well-behaved client sends.
class RawConnection {
 public:
  explicit RawConnection(int port, const char* address = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  bool send(std::string_view bytes);
  // What arrives within `limit`, up to `marker` if given (empty when nothing came).
  std::string receive(std::chrono::milliseconds limit, std::string_view marker = {});
  // Whether the other end closed the connection within `limit`.
  bool closedWithin(std::chrono::milliseconds limit);
  // Whether the host closed the WebSocket within `limit`: a close frame, or the connection
  // closed (lws waits a while for the close frame's answer, which a hostile client never sends).
  bool webSocketClosedWithin(std::chrono::milliseconds limit);

  // The request that asks for the WebSocket at `path`.
  static std::string upgradeRequest(std::string_view path = "/table");
  // The WebSocket handshake to the table's endpoint; whether the host agreed.
  bool upgrade(std::string_view path = "/table");
  // The next message from the host, its frames put together; none when the connection closes
  // or nothing comes within `limit`.
  std::optional<Bytes> nextMessage(std::chrono::milliseconds limit = 3s);

 private:
  bool readExactly(std::string& out, std::size_t count, std::chrono::milliseconds limit);
  int fd_ = -1;
  std::string pending_;
  bool sawClose_ = false;
};

// A client's WebSocket frame, masked as a client's must be. `declaredLength` lies about the
// payload's length when given.
std::string clientFrame(int opcode, std::string_view payload, bool final = true,
                        std::optional<std::uint64_t> declaredLength = std::nullopt);
std::string binaryFrame(const Bytes& message);

// An HTTP request's whole answer (the connection is closed after it).
std::string httpRequest(int port, std::string_view requestLine);
std::string headerValue(const std::string& answer, std::string_view name);

// A joining device as a test drives it: news is gathered as it arrives.
class Device {
 public:
  Device(int port, std::string code, int seat, bool reconnect = true);
  ~Device();

  JoinConnection& connection() { return *connection_; }
  // Waits until `done` holds of what has arrived so far.
  bool waitFor(const std::function<bool(const Device&)>& done,
               std::chrono::milliseconds limit = 5s);
  bool joined() const { return state == LinkState::Joined; }

  TextScreen screen;
  bool sawScreen = false;
  std::vector<ScheduledTone> tones;
  std::vector<DeviceBeep> beeps;
  std::optional<SeatState> seats;
  std::optional<TableEnded> ended;
  LinkState state = LinkState::Connecting;

 private:
  void gather();
  std::mutex mutex_;
  std::condition_variable news_;
  bool woken_ = false;
  std::unique_ptr<JoinConnection> connection_;
};

// Passes TCP connections on to a port, until cut: then every connection passed on so far drops
// at once, as when a network goes away, and new ones are passed on again.
class TcpRelay {
 public:
  explicit TcpRelay(int targetPort);
  ~TcpRelay();
  int port() const { return port_; }
  void cut();

 private:
  void run();
  int listenFd_ = -1;
  int port_ = 0;
  int targetPort_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<bool> cut_{false};
  std::thread thread_;
};

// A folder with stand-ins for the page's files, and one file the host must not serve.
class PageFolder {
 public:
  PageFolder();
  ~PageFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace torvak::net::testing
