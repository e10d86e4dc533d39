#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <utility>

// Where the program's files meet the system. Every call is retried when a signal interrupts it
// and gives back 0 or an errno value; what a failure means to the game is the caller's to say.
namespace torvak {

// An open descriptor, closed (and so unlocked) when it goes.
class OpenFile {
 public:
  OpenFile() = default;
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile();
  OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int fd() const { return fd_; }
  // Closes now; 0 or the errno of a failed close.
  [[nodiscard]] int close();

 private:
  int fd_ = -1;
};

// An existing regular file. The open never blocks, so a pipe or device by that name cannot hang
// the program; it is refused (ENXIO), as is a folder (EISDIR). Symbolic links are followed one
// by one, and only those the player owns: a link that someone else planted in a shared folder
// is refused (ELOOP), as the kernel's protected-links rule refuses it, since anyone who can add
// files to the folder could otherwise have the game write over any file the player can write.
[[nodiscard]] int openExisting(const std::filesystem::path& path, int access, OpenFile& file);

// Who may read a new file: everyone, or its owner alone (a secret).
enum class NewFileReaders { Everyone, OwnerAlone };

// A new, empty regular file made by this call, for writing: never an existing file, never
// through a link (EEXIST when the name is taken by anything at all), never blocking.
[[nodiscard]] int createNewFile(const std::filesystem::path& path, OpenFile& file,
                                NewFileReaders readers = NewFileReaders::Everyone);

// A folder, for flushing or locking it; an empty path is the current folder.
[[nodiscard]] int openFolder(const std::filesystem::path& folder, OpenFile& file);

// Reads from `offset` until `bytes` is full or the file ends; `got` is the count read.
[[nodiscard]] int readAt(const OpenFile& file, std::span<std::uint8_t> bytes, off_t offset,
                         std::size_t& got);
// Writes all of `bytes` from `offset`. A write that makes no progress means the space ran out.
[[nodiscard]] int writeAt(const OpenFile& file, std::span<const std::uint8_t> bytes, off_t offset);

// Whether the two are one file.
bool isSameFile(const OpenFile& a, const OpenFile& b);

}  // namespace torvak
