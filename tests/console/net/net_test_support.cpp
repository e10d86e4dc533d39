/*
 * Gives the network tests real sockets to talk through. RawConnection sends hand-made HTTP and
 * WebSocket bytes and reads the answers; what it reads beyond the part asked for waits in pending_
 * for the next read. Device runs a JoinConnection and gathers its news, TcpRelay passes bytes
 * between a client and a target port until a test cuts the link, and PageFolder supplies files to
 * serve. Waits for an answer have a deadline on the steady clock, so a silent peer gives a failed
 * result.
 */
#include "net_test_support.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <random>

namespace torvak::net::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Never below 0, because poll takes a negative timeout as a wait without end. Fractions are cut
// off: with 0.9 ms left the result is 0 and poll only looks.
int remainingMs(SteadyClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
  return static_cast<int>(std::max<std::int64_t>(0, left.count()));
}

int connectTo(const char* address, int port) {
  // A colon is found only in IPv6 addresses, so it decides the family. The address must be
  // numeric; no names are looked up.
  const bool six = std::strchr(address, ':') != nullptr;
  const int fd = socket(six ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_storage where{};
  socklen_t size = 0;
  if (six) {
    auto& where6 = reinterpret_cast<sockaddr_in6&>(where);
    where6.sin6_family = AF_INET6;
    where6.sin6_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET6, address, &where6.sin6_addr);
    size = sizeof where6;
  } else {
    auto& where4 = reinterpret_cast<sockaddr_in&>(where);
    where4.sin_family = AF_INET;
    where4.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, address, &where4.sin_addr);
    size = sizeof where4;
  }
  if (::connect(fd, reinterpret_cast<sockaddr*>(&where), size) != 0) {
    close(fd);
    return -1;
  }
  const int one = 1;
  // Small writes leave at once instead of being held back to be joined with later ones.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

}  // namespace

// The condition is tested before the clock, so it is tried at least once even with a limit of 0.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = SteadyClock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (SteadyClock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
}

RawConnection::RawConnection(int port, const char* address) : fd_(connectTo(address, port)) {}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

bool RawConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // If the other side has closed, MSG_NOSIGNAL turns the signal that would end the test program
    // into an error, and send returns false. A short write is not an error: the loop goes on with
    // the rest.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Returns all bytes up to and including the marker. With an empty marker it collects until the
// limit passes or the connection ends. On a timeout it returns what has come so far, so a caller
// that needs the marker must look for it.
std::string RawConnection::receive(std::chrono::milliseconds limit, std::string_view marker) {
  const auto deadline = SteadyClock::now() + limit;
  std::string got = std::move(pending_);
  pending_.clear();
  for (;;) {
    if (!marker.empty()) {
      const auto at = got.find(marker);
      if (at != std::string::npos) {
        // What came after the marker is kept, as the first WebSocket frame may arrive together
        // with the HTTP headers.
        pending_ = got.substr(at + marker.size());
        got.resize(at + marker.size());
        return got;
      }
    }
    pollfd wait{fd_, POLLIN, 0};
    if (poll(&wait, 1, remainingMs(deadline)) <= 0) return got;
    char buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return got;
    got.append(buffer, static_cast<std::size_t>(n));
  }
}

// Reads and throws away whatever still arrives until the end of the stream or an error shows. Data
// that was wanted must be read before this call.
bool RawConnection::closedWithin(std::chrono::milliseconds limit) {
  const auto deadline = SteadyClock::now() + limit;
  for (;;) {
    pollfd wait{fd_, POLLIN, 0};
    if (poll(&wait, 1, remainingMs(deadline)) <= 0) return false;
    char buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) return true;
  }
}

bool RawConnection::webSocketClosedWithin(std::chrono::milliseconds limit) {
  const auto deadline = SteadyClock::now() + limit;
  for (;;) {
    const int left = remainingMs(deadline);
    if (left <= 0) return false;
    // Messages still under way are skipped. Without one, the reason is a close frame, the end of
    // the connection, a timeout or a frame that was refused; only the first two count as closed.
    if (nextMessage(std::chrono::milliseconds(left))) continue;
    return sawClose_ || closedWithin(0ms);
  }
}

std::string RawConnection::upgradeRequest(std::string_view path) {
  return "GET " + std::string(path) +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
         "Sec-WebSocket-Protocol: torvak\r\n\r\n";
}

bool RawConnection::upgrade(std::string_view path) {
  if (!send(upgradeRequest(path))) return false;
  const std::string answer = receive(3s, "\r\n\r\n");
  // Only the start of the answer is compared: 101 is the status that switches to WebSocket.
  return answer.rfind("HTTP/1.1 101", 0) == 0;
}

// Takes exactly count bytes from pending_, filling it from the socket as needed. On failure
// nothing is taken, and the bytes that did come stay in pending_.
bool RawConnection::readExactly(std::string& out, std::size_t count,
                                std::chrono::milliseconds limit) {
  const auto deadline = SteadyClock::now() + limit;
  while (pending_.size() < count) {
    pollfd wait{fd_, POLLIN, 0};
    if (poll(&wait, 1, remainingMs(deadline)) <= 0) return false;
    char buffer[4096];
    const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
  out = pending_.substr(0, count);
  pending_.erase(0, count);
  return true;
}

std::optional<Bytes> RawConnection::nextMessage(std::chrono::milliseconds limit) {
  Bytes message;
  for (;;) {
    std::string head;
    if (!readExactly(head, 2, limit)) return std::nullopt;
    const auto b0 = static_cast<std::uint8_t>(head[0]);
    // The low seven bits hold the length up to 125; 126 and 127 announce two or eight more bytes,
    // highest first. The bytes 0x01 0x2C after 126 thus mean 300. No mask is read, because a
    // server sends its frames unmasked.
    std::uint64_t length = static_cast<std::uint8_t>(head[1]) & 0x7F;
    std::string extended;
    if (length == 126) {
      if (!readExactly(extended, 2, limit)) return std::nullopt;
      length = (std::uint64_t{static_cast<std::uint8_t>(extended[0])} << 8) |
               static_cast<std::uint8_t>(extended[1]);
    } else if (length == 127) {
      if (!readExactly(extended, 8, limit)) return std::nullopt;
      length = 0;
      for (char c : extended) length = (length << 8) | static_cast<std::uint8_t>(c);
    }
    // Refused before the payload is read, so a wrong length cannot make the reader collect more
    // than 1 MiB for one frame.
    if (length > 1u << 20) return std::nullopt;
    std::string payload;
    if (!readExactly(payload, static_cast<std::size_t>(length), limit)) return std::nullopt;
    const int opcode = b0 & 0x0F;
    if (opcode == 8) {
      sawClose_ = true;
      return std::nullopt;
    }
    // Control frames may come between the parts of a message, so they are skipped without losing
    // the parts gathered so far.
    if (opcode >= 8) continue;  // ping, pong
    message.insert(message.end(), payload.begin(), payload.end());
    // The top bit marks the last frame of a message; until then the payloads are joined.
    if (b0 & 0x80) return message;
  }
}

// Builds one masked frame as a client must send it. declaredLength replaces only the length in the
// header, while the payload stays as given, so a test can announce more or less than it sends.
// With final false the frame is a part of a longer message.
std::string clientFrame(int opcode, std::string_view payload, bool final,
                        std::optional<std::uint64_t> declaredLength) {
  const std::uint64_t length = declaredLength.value_or(payload.size());
  std::string frame;
  frame += static_cast<char>((final ? 0x80 : 0) | opcode);
  // The shortest form that fits is used: 300 bytes give 0xFE 0x01 0x2C, the first being the mask
  // bit with 126.
  if (length < 126) {
    frame += static_cast<char>(0x80 | length);
  } else if (length < 65536) {
    frame += static_cast<char>(0x80 | 126);
    frame += static_cast<char>(length >> 8);
    frame += static_cast<char>(length & 0xFF);
  } else {
    frame += static_cast<char>(0x80 | 127);
    for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>(length >> shift);
  }
  const char mask[4] = {0x12, 0x34, 0x56, 0x78};
  frame.append(mask, 4);
  // The mask repeats every four bytes. Its value is free, since the receiver reads it from the
  // frame; a fixed one keeps the bytes the same in each run.
  for (std::size_t i = 0; i < payload.size(); ++i)
    frame += static_cast<char>(payload[i] ^ mask[i % 4]);
  return frame;
}

std::string binaryFrame(const Bytes& message) {
  return clientFrame(
      2, std::string_view(reinterpret_cast<const char*>(message.data()), message.size()));
}

std::string httpRequest(int port, std::string_view requestLine) {
  RawConnection connection(port);
  if (!connection.connected()) return {};
  connection.send(std::string(requestLine) +
                  " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  std::string answer;
  // Until the host closes, or the body the headers announce has come.
  const auto deadline = SteadyClock::now() + 5s;
  // Each turn collects for up to 200 ms, then looks whether the answer is whole. If the blank line
  // starts at byte 100 and the content length is 7, it is whole at 100 + 4 + 7 = 111 bytes.
  // Without that header the loop runs until the host closes or 5 s pass.
  while (SteadyClock::now() < deadline) {
    const std::string part = connection.receive(200ms);
    answer += part;
    const auto end = answer.find("\r\n\r\n");
    if (end != std::string::npos) {
      const std::string length = headerValue(answer, "content-length");
      if (!length.empty() && answer.size() >= end + 4 + std::stoul(length)) break;
    }
    if (part.empty() && connection.closedWithin(0ms)) break;
  }
  return answer;
}

// The name must be given in lower case, as only the field from the answer is converted. A missing
// header and an empty one both give an empty string.
std::string headerValue(const std::string& answer, std::string_view name) {
  const std::string head = answer.substr(0, answer.find("\r\n\r\n"));
  std::size_t at = 0;
  // The search starts at the first line end, which passes over the status line. The last header
  // has no line end left after the cut above, so its end is the end of the text.
  while ((at = head.find("\r\n", at)) != std::string::npos) {
    at += 2;
    const std::size_t colon = head.find(':', at);
    const std::size_t end = std::min(head.find("\r\n", at), head.size());
    if (colon == std::string::npos || colon > end) continue;
    std::string field = head.substr(at, colon - at);
    std::transform(field.begin(), field.end(), field.begin(), ::tolower);
    if (field == name) {
      std::string value = head.substr(colon + 1, end - colon - 1);
      while (!value.empty() && value.front() == ' ') value.erase(0, 1);
      return value;
    }
  }
  return {};
}

Device::Device(int port, std::string code, int seat, bool reconnect) {
  JoinSettings settings;
  settings.host = "127.0.0.1";
  settings.port = port;
  settings.code = std::move(code);
  settings.seat = seat;
  settings.reconnect = reconnect;
  // Wakes waitFor. The flag is set under the mutex, so news that comes just before the wait begins
  // is not missed.
  settings.wake = [this] {
    std::lock_guard lock(mutex_);
    woken_ = true;
    news_.notify_all();
  };
  std::string error;
  connection_ = JoinConnection::start(std::move(settings), error);
}

Device::~Device() {
  // The connection goes first, because its wake function uses the mutex and the condition variable
  // of this object.
  connection_.reset();
}

// Tones and beeps are added up over all calls, while the screen, seats and ended keep their last
// value when the news brings none. A test can therefore look at everything that has happened so
// far.
void Device::gather() {
  TableNews news = connection_->takeNews();
  if (news.screen) {
    screen = *news.screen;
    sawScreen = true;
  }
  tones.insert(tones.end(), news.tones.begin(), news.tones.end());
  beeps.insert(beeps.end(), news.beeps.begin(), news.beeps.end());
  if (news.seats) seats = news.seats;
  if (news.ended) ended = news.ended;
  state = news.state;
}

bool Device::waitFor(const std::function<bool(const Device&)>& done,
                     std::chrono::milliseconds limit) {
  const auto deadline = SteadyClock::now() + limit;
  for (;;) {
    gather();
    if (done(*this)) return true;
    std::unique_lock lock(mutex_);
    // The condition is tested without the lock, and the lock is held only for the flag. After a
    // timeout the news is gathered once more, so that what came at the last moment still counts.
    if (!news_.wait_until(lock, deadline, [&] { return woken_; })) {
      lock.unlock();
      gather();
      return done(*this);
    }
    woken_ = false;
  }
}

TcpRelay::TcpRelay(int targetPort) : targetPort_(targetPort) {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = 0;
  inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
  bind(listenFd_, reinterpret_cast<sockaddr*>(&where), sizeof where);
  listen(listenFd_, 16);
  socklen_t size = sizeof where;
  // Binding to port 0 lets the system choose a free port; this call finds out which.
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&where), &size);
  port_ = ntohs(where.sin_port);
  int ends[2];
  // The pipe wakes run() out of its endless poll. It does not block, so that emptying it ends when
  // no byte is left.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = ends[0];
    wakeWrite_ = ends[1];
  }
  thread_ = std::thread([this] { run(); });
}

TcpRelay::~TcpRelay() {
  stop_ = true;
  [[maybe_unused]] const auto written = write(wakeWrite_, "x", 1);
  // The thread polls these descriptors, so it must have ended before they are closed.
  thread_.join();
  close(listenFd_);
  close(wakeRead_);
  close(wakeWrite_);
}

void TcpRelay::cut() {
  // The flag is set before the byte is written; the other way round, the thread could wake, see no
  // flag and sleep again. The thread clears it once all pairs are closed, which is what the wait
  // below looks for.
  cut_ = true;
  [[maybe_unused]] const auto written = write(wakeWrite_, "x", 1);
  eventually([this] { return !cut_.load(); });
}

// One thread serves all connections. Each pair stands in the map twice, once from either end, so a
// descriptor that has data leads straight to the one to write to, and drop must remove both
// entries.
void TcpRelay::run() {
  std::map<int, int> peers;  // each end of a pair to the other
  const auto drop = [&](int fd) {
    const int other = peers[fd];
    peers.erase(fd);
    peers.erase(other);
    close(fd);
    close(other);
  };
  while (!stop_) {
    std::vector<pollfd> waits{{listenFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    for (const auto& [fd, other] : peers) waits.push_back({fd, POLLIN, 0});
    if (poll(waits.data(), waits.size(), -1) < 0) continue;
    if (waits[1].revents) {
      char buffer[16];
      while (read(wakeRead_, buffer, sizeof buffer) > 0) {
      }
      if (cut_) {
        while (!peers.empty()) drop(peers.begin()->first);
        cut_ = false;
      }
      // The list of descriptors is out of date after a cut, so it is built again before anything
      // is read.
      continue;
    }
    if (waits[0].revents) {
      const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      const int target = client >= 0 ? connectTo("127.0.0.1", targetPort_) : -1;
      if (target >= 0) {
        peers[client] = target;
        peers[target] = client;
      } else if (client >= 0) {
        close(client);
      }
    }
    for (std::size_t i = 2; i < waits.size(); ++i) {
      // A pair dropped earlier in this pass is still in the list; its descriptors are closed and
      // must not be read.
      if (!waits[i].revents || !peers.count(waits[i].fd)) continue;
      char buffer[16384];
      const ssize_t n = read(waits[i].fd, buffer, sizeof buffer);
      if (n <= 0 ||
          ::send(peers[waits[i].fd], buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL) != n) {
        drop(waits[i].fd);
      }
    }
  }
  while (!peers.empty()) drop(peers.begin()->first);
}

PageFolder::PageFolder() {
  std::random_device random;
  // The process number and a random number keep the folders of tests that run side by side apart.
  path_ = std::filesystem::temp_directory_path() /
          ("torvak-page-" + std::to_string(getpid()) + "-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
  const std::pair<const char*, const char*> files[] = {
      {"index.html", "<!doctype html><title>TORVAK</title>"},
      {"torvak.css", "body{}"},
      {"torvak-icon.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"},
      {"torvak-page.js", "'use strict';"},
      {"offline.js", "'use strict';"},
      {"torvak.js", "var Module;"},
      {"torvak.wasm", "\0asm\x01\0\0\0"},
      {"TORVAK.HS", "not for the network"},
  };
  for (const auto& [name, content] : files) {
    std::ofstream(path_ / name, std::ios::binary) << std::string_view(content);
  }
  // The loop above takes each content as a C string, which ends at the first zero byte, so this
  // file came out empty. It is written again with its length of 8 given.
  std::ofstream(path_ / "torvak.wasm", std::ios::binary).write("\0asm\x01\0\0\0", 8);
}

PageFolder::~PageFolder() {
  std::error_code ignored;
  // With an error code, a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace torvak::net::testing
