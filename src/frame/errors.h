#pragma once

// Error numbers of the error trap, as the file layer gives them back.
namespace torvak::error {

inline constexpr int kNone = 0;
inline constexpr int kFileNotFound = 53;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDeviceIo = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kPathAccess = 75;
inline constexpr int kOutOfMemory = 242;

}  // namespace torvak::error
