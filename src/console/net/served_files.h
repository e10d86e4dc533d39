#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace torvak::net {

// One file of the game's page as the host serves it: the request path that names it, its file
// name in the page's folder and its type. The list is fixed; nothing of a request ever becomes a
// file name.
struct ServedFile {
  std::string_view requestPath;
  std::string_view fileName;
  std::string_view contentType;
};

std::span<const ServedFile> servedFiles();

// The entry for a request's path (without its query), or none: the host answers 404.
std::optional<ServedFile> servedFileFor(std::string_view requestPath);

// The page's own policy (its meta tag says the same), sent with every answer.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; "
    "style-src 'self'; img-src 'self'; manifest-src 'self'; worker-src 'self'; "
    "base-uri 'none'; form-action 'none'";

// The path of the one WebSocket endpoint, and the subprotocol it speaks.
inline constexpr std::string_view kTablePath = "/table";
inline constexpr std::string_view kTableProtocol = "torvak";

}  // namespace torvak::net
