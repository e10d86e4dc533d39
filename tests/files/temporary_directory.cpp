/*
 * Makes a uniquely named folder on construction and deletes the whole tree on destruction.
 */
#include "files/temporary_directory.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace torvak::testing {
namespace {

std::filesystem::path makeTemporaryDirectory(const std::filesystem::path& under) {
  std::string pattern = (under / "torvak-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so `pattern` then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

}  // namespace

TemporaryDirectory::TemporaryDirectory(const std::filesystem::path& under)
    : path_(makeTemporaryDirectory(under)) {}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;
  // Owner rights come back first, since remove_all cannot empty a folder without write permission.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace torvak::testing
