#pragma once

#include <filesystem>

namespace torvak::testing {

// A fresh, empty temporary folder, removed with everything in it by its destructor.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(
      const std::filesystem::path& under = std::filesystem::temp_directory_path());
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace torvak::testing
