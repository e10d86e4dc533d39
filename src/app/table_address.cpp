/*
 * Turns the text of a listen or join address into its parts, and builds the printed address from
 * host and port. Both parsers cut the text with splitHostPort, then check the host and port
 * separately, and give nothing at the first part that fails. Nothing here looks a name up or opens
 * a connection. Hosts are held without brackets; hostAndPort puts them back around IPv6.
 */
#include "app/table_address.h"

#include <arpa/inet.h>

#include <array>
#include <charconv>

namespace torvak {
namespace {

// The whole text must be one decimal number from `lowest` to 65535: "80x", "" and "70000" all give
// none.
std::optional<int> parsePort(std::string_view text, int lowest) {
  int port = -1;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || failure != std::errc{} || end != text.data() + text.size()) return {};
  if (port < lowest || port > 65535) return {};
  return port;
}

bool isIpv4(const std::string& text) {
  std::array<unsigned char, 4> address{};
  return inet_pton(AF_INET, text.c_str(), address.data()) == 1;
}

bool isIpv6(const std::string& text) {
  std::array<unsigned char, 16> address{};
  return inet_pton(AF_INET6, text.c_str(), address.data()) == 1;
}

// A host name as DNS spells them: letters, digits, dots and hyphens.
bool isHostName(std::string_view text) {
  // Refusing the empty name here also refuses ":80", which splitHostPort passes on with an empty
  // host.
  if (text.empty() || text.size() > 253 || text.front() == '-' || text.front() == '.') return false;
  for (const char c : text) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '.' && c != '-') return false;
  }
  return true;
}

struct HostPort {
  std::string host;
  // None when no colon was given; an empty view when one was, as in "host:", which parsePort then
  // refuses. It views the caller's text, so it must not outlive it.
  std::optional<std::string_view> port;
  bool bracketed = false;
};

// "[v6]:port", "[v6]", "host:port", "host"; none when the brackets do not close.
std::optional<HostPort> splitHostPort(std::string_view text) {
  HostPort split;
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    if (close == text.npos) return {};
    split.host = std::string(text.substr(1, close - 1));
    split.bracketed = true;
    const std::string_view rest = text.substr(close + 1);
    if (rest.empty()) return split;
    if (!rest.starts_with(':')) return {};
    split.port = rest.substr(1);
    return split;
  }
  // The last colon splits, so an unbracketed "::1:80" gives the host "::1", which both callers
  // refuse for its colons.
  const auto colon = text.rfind(':');
  if (colon == text.npos) {
    split.host = std::string(text);
    return split;
  }
  split.host = std::string(text.substr(0, colon));
  split.port = text.substr(colon + 1);
  return split;
}

}  // namespace

std::optional<ListenAddress> parseListenAddress(std::string_view text) {
  ListenAddress listen;
  // Digits alone are a port, and the address stays kAllInterfaces.
  if (text.find(':') == text.npos && !text.starts_with('[')) {
    const auto port = parsePort(text, 0);
    if (!port) return {};
    listen.port = *port;
    return listen;
  }
  const auto split = splitHostPort(text);
  if (!split || !split->port) return {};
  const auto port = parsePort(*split->port, 0);
  if (!port) return {};
  if (split->bracketed ? !isIpv6(split->host) : !isIpv4(split->host)) return {};
  listen.address = split->host;
  listen.port = *port;
  return listen;
}

std::optional<JoinTarget> parseJoinAddress(std::string_view text) {
  JoinTarget target;
  int defaultPort = 0;
  for (const auto& [scheme, tls] :
       {std::pair{"http://", false}, {"ws://", false}, {"https://", true}, {"wss://", true}}) {
    if (text.starts_with(scheme)) {
      text.remove_prefix(std::string_view(scheme).size());
      target.tls = tls;
      // Stays 0 without a scheme, which below means that there is no fragment to read and the port
      // must be given.
      defaultPort = tls ? 443 : 80;
      break;
    }
  }
  if (defaultPort != 0) {
    // The code rides in the fragment; a path or a query says nothing more.
    if (const auto fragment = text.find('#'); fragment != text.npos) {
      const std::string_view after = text.substr(fragment + 1);
      if (after.starts_with("join=")) target.code = std::string(after.substr(5));
      text = text.substr(0, fragment);
    }
    // Cut after the fragment is taken, since the "/" stands before the "#": "h:8080/#join=X"
    // leaves "h:8080/", then "h:8080".
    text = text.substr(0, text.find_first_of("/?"));
  }
  const auto split = splitHostPort(text);
  if (!split) return {};
  if (split->bracketed ? !isIpv6(split->host) : !isHostName(split->host)) return {};
  target.host = split->host;
  if (split->port) {
    // From 1, unlike when listening: port 0 cannot be connected to.
    const auto port = parsePort(*split->port, 1);
    if (!port) return {};
    target.port = *port;
  } else if (defaultPort != 0) {
    target.port = defaultPort;
  } else {
    return {};
  }
  return target;
}

std::string hostAndPort(std::string_view host, int port) {
  // Only an IPv6 address has a colon in it, and without brackets its end would run into the port.
  const bool ipv6 = host.find(':') != host.npos;
  std::string text;
  if (ipv6) text += '[';
  text += host;
  if (ipv6) text += ']';
  text += ':';
  text += std::to_string(port);
  return text;
}

std::string joinUrl(std::string_view host, int port, std::string_view code) {
  std::string url = "http://";
  url += hostAndPort(host, port);
  url += "/#join=";
  url += code;
  return url;
}

}  // namespace torvak
