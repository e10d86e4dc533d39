/*
 * Looks for the built page in folders worked out from the program's own location, then in a fixed
 * one, and takes the first that holds all three files.
 */
#include "app/page_folder.h"

#include <system_error>
#include <vector>

namespace torvak {

bool holdsThePage(const std::filesystem::path& folder) {
  // With an error_code, a folder that is missing or cannot be read gives false instead of
  // throwing.
  std::error_code ignored;
  for (const char* file : {"index.html", "torvak.js", "torvak.wasm"}) {
    if (!std::filesystem::is_regular_file(folder / file, ignored)) return false;
  }
  return true;
}

std::optional<std::filesystem::path> findPageFolder() {
  std::error_code failed;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
  std::vector<std::filesystem::path> candidates;
  if (!failed) {
    // From PREFIX/lib/games/torvak, three steps up give PREFIX; from build/, one step up gives the
    // folder that holds build-web.
    const std::filesystem::path folder = program.parent_path();
    candidates.push_back(folder.parent_path() / "build-web");
    candidates.push_back(folder.parent_path().parent_path().parent_path() / "share/torvak/page");
  }
  candidates.emplace_back("/usr/share/torvak/page");
  for (const std::filesystem::path& candidate : candidates) {
    if (holdsThePage(candidate)) return candidate.lexically_normal();
  }
  return std::nullopt;
}

}  // namespace torvak
