/*
 * Passes the table connection's calls through to the Module.torvakSocket object in the page's
 * JavaScript, which must exist before any of them runs. Events are pulled, not pushed: next() asks
 * for one at a time, and the script answers with a code or writes a message into buffer_ and
 * returns its length.
 */
#include "console/net/browser_socket.h"

#include <emscripten.h>

#include "console/net/message_kinds.h"

// clang-format off
EM_JS(void, torvak_socket_start, (), {
  Module.torvakSocket.start();
});
EM_JS(int, torvak_socket_next, (std::uint8_t* buffer, int size), {
  return Module.torvakSocket.next(buffer, size);
});
EM_JS(void, torvak_socket_send, (const std::uint8_t* message, int length), {
  Module.torvakSocket.send(message, length);
});
EM_JS(void, torvak_socket_joined, (), {
  Module.torvakSocket.joined();
});
EM_JS(void, torvak_socket_drop, (), {
  Module.torvakSocket.drop();
});
// clang-format on

namespace torvak::net {
namespace {

// Answers of torvak_socket_next besides a length, as browser_socket.js gives them.
constexpr int kNothing = -1;
constexpr int kOpened = -2;

}  // namespace

void BrowserSocket::start() {
  torvak_socket_start();
}

std::optional<SocketEvent> BrowserSocket::next() {
  // Full size before each call, since the script writes straight into this memory and is told its
  // size.
  buffer_.resize(kMaxServerMessage);
  const int answer = torvak_socket_next(buffer_.data(), static_cast<int>(buffer_.size()));
  if (answer == kNothing) return std::nullopt;
  if (answer == kOpened) return SocketOpened{};
  // Any other negative answer counts as closed; zero is an empty message.
  if (answer < 0) return SocketClosed{};
  return Bytes(buffer_.begin(), buffer_.begin() + answer);
}

void BrowserSocket::send(std::span<const std::uint8_t> message) {
  torvak_socket_send(message.data(), static_cast<int>(message.size()));
}

void BrowserSocket::joined() {
  torvak_socket_joined();
}

void BrowserSocket::drop() {
  torvak_socket_drop();
}

}  // namespace torvak::net
