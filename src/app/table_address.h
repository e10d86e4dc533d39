#pragma once

#include <optional>
#include <string>
#include <string_view>

// The addresses of a shared table as the command line gives them and the host prints them.
namespace torvak {

inline constexpr std::string_view kAllInterfaces = "0.0.0.0";

// Where `--host [ADDRESS:]PORT` listens: an IPv4 address, an IPv6 address in brackets, or none
// (every IPv4 interface); port 0 lets the system pick one.
struct ListenAddress {
  std::string address = std::string(kAllInterfaces);  // without brackets
  int port = 0;
  friend bool operator==(const ListenAddress&, const ListenAddress&) = default;
};

std::optional<ListenAddress> parseListenAddress(std::string_view text);

// What `--join ADDRESS [CODE]` names: HOST:PORT, or the address the host printed
// (http://HOST:PORT/#join=CODE; https:// for a host behind a TLS proxy, port 443 by default).
struct JoinTarget {
  std::string host;  // a name or an address, IPv6 without brackets
  int port = 0;
  bool tls = false;
  std::string code;  // as typed, or from the address's #join=
  int seat = 0;      // 1..4, or 0 to watch
  friend bool operator==(const JoinTarget&, const JoinTarget&) = default;
};

std::optional<JoinTarget> parseJoinAddress(std::string_view text);

// The address a person opens to join: http://HOST:PORT/#join=CODE.
std::string joinUrl(std::string_view host, int port, std::string_view code);
// HOST:PORT as --join takes it, an IPv6 address in brackets.
std::string hostAndPort(std::string_view host, int port);

}  // namespace torvak
