#pragma once

#include <string>

namespace torvak {

// The address others on the network reach this machine at: its first IPv4 address that is not
// the loopback, or 127.0.0.1 when it has none.
std::string firstNetworkAddress();

}  // namespace torvak
