#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A reader of PO files for the tests, written apart from the build's own so that each checks
// the other.
namespace torvak::test {

struct PoEntry {
  std::string context;
  std::string id;
  std::string text;
  bool fuzzy = false;
  std::vector<std::string> places;  // the files of its "#:" lines
};

// The live entries, the header (empty id) left out.
std::vector<PoEntry> readPoFile(const std::filesystem::path& path);

}  // namespace torvak::test
