#pragma once

#include <filesystem>
#include <optional>

namespace torvak {

// Whether `folder` holds the built page: index.html, torvak.js and torvak.wasm.
bool holdsThePage(const std::filesystem::path& folder);

// The page that a host serves, found beside this program and never named by a request: the
// build tree's build-web/ (beside build/), or an installed copy in PREFIX/share/torvak/page
// (beside PREFIX/lib/games/torvak/) or /usr/share/torvak/page. None when no such folder
// holds it.
std::optional<std::filesystem::path> findPageFolder();

}  // namespace torvak
