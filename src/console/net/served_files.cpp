#include "console/net/served_files.h"

#include <array>

namespace torvak::net {
namespace {

constexpr std::string_view kHtml = "text/html; charset=utf-8";
constexpr std::string_view kScript = "text/javascript; charset=utf-8";

constexpr std::array kFiles{
    ServedFile{"/", "index.html", kHtml},
    ServedFile{"/index.html", "index.html", kHtml},
    ServedFile{"/torvak.css", "torvak.css", "text/css; charset=utf-8"},
    ServedFile{"/torvak-icon.svg", "torvak-icon.svg", "image/svg+xml"},
    ServedFile{"/torvak-page.js", "torvak-page.js", kScript},
    ServedFile{"/offline.js", "offline.js", kScript},
    ServedFile{"/torvak.js", "torvak.js", kScript},
    ServedFile{"/torvak.wasm", "torvak.wasm", "application/wasm"},
};

}  // namespace

std::span<const ServedFile> servedFiles() {
  return kFiles;
}

std::optional<ServedFile> servedFileFor(std::string_view requestPath) {
  for (const ServedFile& file : kFiles) {
    if (file.requestPath == requestPath) return file;
  }
  return std::nullopt;
}

}  // namespace torvak::net
