#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "console/net/join_code.h"

// TORVAK.TAB: the code and port of the table a host serves, kept beside the saved game while
// there is one, so that the host resumed in the same folder opens the same table and the devices
// that were at it find it again. The code is the table's secret: the file is its owner's alone.
namespace torvak {

struct StoredTable {
  net::JoinCode code;
  int port = 0;
  friend bool operator==(const StoredTable& a, const StoredTable& b) {
    return a.code.letters == b.code.letters && a.port == b.port;
  }
};

// A few lines of text: "TORVAK table", the code as shown ("KTVZM-HPBXR") and the port.
std::vector<std::uint8_t> encodeStoredTable(const StoredTable& table);
// None unless the bytes are exactly what encodeStoredTable makes of some table.
std::optional<StoredTable> decodeStoredTable(std::span<const std::uint8_t> bytes);

// The table kept in `folder`, when a saved game is there too and the file is whole; read as the
// saved game is (a regular file, through no link but the player's own).
std::optional<StoredTable> storedTableIn(const std::filesystem::path& folder);

// What a host opens: the table kept in `folder` again, on its own port unless another was
// asked for (`askedPort` 0 asks for none), or else a new code on the port asked for.
struct TableOpening {
  net::JoinCode code;
  int port = 0;
  int keptPort = 0;  // the kept table's, whose code this is; 0 for a new code
};

// None when a new code is needed and the system gives no random numbers for it.
std::optional<TableOpening> openingIn(const std::filesystem::path& folder, int askedPort);

}  // namespace torvak
