#pragma once

#include <filesystem>

// Names in a folder. Calls give back 0 or an errno value.
namespace torvak {

// Renames `from` over `to`, which is replaced whatever it is (a link itself, not its target).
[[nodiscard]] int renameEntry(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes the name (a link itself, not its target); a name already gone is no failure.
[[nodiscard]] int removeEntry(const std::filesystem::path& path);
// Removes `path` when it is a regular file of this user's, such as a half-written file that a
// program killed before it could rename it left behind. 0 when it is gone, EEXIST when something
// else stands there.
[[nodiscard]] int removeOwnLeftover(const std::filesystem::path& path);
// Whether `path` leads to a regular file.
bool holdsRegularFile(const std::filesystem::path& path);

}  // namespace torvak
