#pragma once

#include <string>

namespace torvak {

// The page's data folder: the browser's persistent storage (IndexedDB) mounted there by
// web_glue.js, with an empty TORVAK.HS on the first visit.
inline constexpr const char* kWebDataFolder = "/torvak";

// Brings a file's copy in the data folder up to date from the browser's storage (another tab may
// have written it). Waits for the storage; a file the storage lacks is left as it is.
void pullFromBrowserStorage(const std::string& path);
// Stores a file of the data folder in the browser's storage, whole (or removes it there when it is
// gone here), and waits until the storage has it. 0, or ENOSPC when the storage is full and EIO
// when it failed otherwise; the storage then holds the file as before.
int pushToBrowserStorage(const std::string& path);

}  // namespace torvak
