/*
 * Answers which file, if any, a request path stands for, by comparing the path with one table
 * fixed at compile time.
 */
#include "console/net/served_files.h"

#include <array>

namespace torvak::net {
namespace {

constexpr std::string_view kHtml = "text/html; charset=utf-8";
constexpr std::string_view kScript = "text/javascript; charset=utf-8";

// Two paths, the bare slash and /index.html, lead to the same file. A file that is not listed here
// is not found, even if it lies in the page's folder.
constexpr std::array kFiles{
    ServedFile{"/", "index.html", kHtml},
    ServedFile{"/index.html", "index.html", kHtml},
    ServedFile{"/torvak.css", "torvak.css", "text/css; charset=utf-8"},
    ServedFile{"/torvak-icon.svg", "torvak-icon.svg", "image/svg+xml"},
    ServedFile{"/manifest.webmanifest", "manifest.webmanifest", "application/manifest+json"},
    ServedFile{"/torvak-192.png", "torvak-192.png", "image/png"},
    ServedFile{"/torvak-512.png", "torvak-512.png", "image/png"},
    ServedFile{"/torvak-maskable-512.png", "torvak-maskable-512.png", "image/png"},
    ServedFile{"/torvak-texts.js", "torvak-texts.js", kScript},
    ServedFile{"/page-text.js", "page-text.js", kScript},
    ServedFile{"/page-painter.js", "page-painter.js", kScript},
    ServedFile{"/page-picture.js", "page-picture.js", kScript},
    ServedFile{"/page-screen-text.js", "page-screen-text.js", kScript},
    ServedFile{"/page-touch.js", "page-touch.js", kScript},
    ServedFile{"/page-join.js", "page-join.js", kScript},
    ServedFile{"/torvak-page.js", "torvak-page.js", kScript},
    ServedFile{"/offline.js", "offline.js", kScript},
    ServedFile{"/torvak.js", "torvak.js", kScript},
    ServedFile{"/torvak.wasm", "torvak.wasm", "application/wasm"},
    ServedFile{"/torvak-join.js", "torvak-join.js", kScript},
    ServedFile{"/torvak-join.wasm", "torvak-join.wasm", "application/wasm"},
};

}  // namespace

// The span points into the constant table, which lasts as long as the program, so a caller may
// keep it.
std::span<const ServedFile> servedFiles() {
  return kFiles;
}

std::optional<ServedFile> servedFileFor(std::string_view requestPath) {
  for (const ServedFile& file : kFiles) {
    // The match is exact and minds upper and lower case: /torvak.js finds its entry, but
    // /Torvak.js or /torvak.js?x finds none.
    if (file.requestPath == requestPath) return file;
  }
  return std::nullopt;
}

}  // namespace torvak::net
