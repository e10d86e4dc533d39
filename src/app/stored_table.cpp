/*
 * Writes and reads the small text that lets a table open again under the same code and port: a
 * heading line, the code, then the port. Decoding is strict, so a damaged or hand-altered layout
 * counts as no table at all. openingIn() prefers what storedTableIn() finds and makes a new code
 * only when that is nothing.
 */
#include "app/stored_table.h"

#include <charconv>
#include <string>
#include <string_view>

#include "files/folder_entries.h"
#include "savegame/saved_game_file.h"

namespace torvak {
namespace {

constexpr std::string_view kHeading = "TORVAK table\n";
constexpr std::size_t kMostBytes = 64;
constexpr int kHighestPort = 65535;

}  // namespace

std::vector<std::uint8_t> encodeStoredTable(const StoredTable& table) {
  const std::string text = std::string(kHeading) + net::formatJoinCode(table.code) + "\n" +
                           std::to_string(table.port) + "\n";
  return {text.begin(), text.end()};
}

std::optional<StoredTable> decodeStoredTable(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!text.starts_with(kHeading) || !text.ends_with('\n')) return std::nullopt;
  // For the heading alone the length wraps round to the largest value, which substr cuts to an
  // empty rest; the missing newline then refuses it.
  const std::string_view rest = text.substr(kHeading.size(), text.size() - kHeading.size() - 1);
  const std::size_t newline = rest.find('\n');
  if (newline == std::string_view::npos) return std::nullopt;
  const std::string_view codeText = rest.substr(0, newline);
  const std::string_view portText = rest.substr(newline + 1);
  const std::optional<net::JoinCode> code = net::parseJoinCode(codeText);
  // The parsed code must format back to the same text, so any other spelling of it is refused.
  if (!code || net::formatJoinCode(*code) != codeText) return std::nullopt;
  int port = 0;
  const auto [end, failure] =
      std::from_chars(portText.data(), portText.data() + portText.size(), port);
  // The number must fill the whole line: "4711x" stops early, "04711" starts with a zero and
  // "70000" is above the highest port.
  if (failure != std::errc{} || end != portText.data() + portText.size() || portText.empty() ||
      portText.front() == '0' || port < 1 || port > kHighestPort) {
    return std::nullopt;
  }
  return StoredTable{*code, port};
}

std::optional<StoredTable> storedTableIn(const std::filesystem::path& folder) {
  const SavedGamePaths paths = savedGamePaths(folder);
  // A table file counts only beside a saved game, since without one there is no game to resume.
  if (!holdsRegularFile(paths.file)) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (readSavedGameFile(paths.table, kMostBytes, bytes) != SavedGameRead::Read) return std::nullopt;
  return decodeStoredTable(bytes);
}

std::optional<TableOpening> openingIn(const std::filesystem::path& folder, int askedPort) {
  if (const std::optional<StoredTable> kept = storedTableIn(folder)) {
    // With 4711 kept, an asked port of 0 opens on 4711, while 5000 opens on 5000; the last field
    // holds 4711 in both cases.
    return TableOpening{kept->code, askedPort != 0 ? askedPort : kept->port, kept->port};
  }
  const std::optional<net::JoinCode> code = net::newJoinCode();
  if (!code) return std::nullopt;
  // The last field is 0 here because no port was kept.
  return TableOpening{*code, askedPort, 0};
}

}  // namespace torvak
