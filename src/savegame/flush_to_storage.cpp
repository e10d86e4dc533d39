#include "savegame/flush.h"

namespace torvak {

// The browser's file system lives in memory; a save is made lasting by handing it to the page's
// storage afterwards (an fsync there costs a good part of a second and adds nothing).
int flushFile(int) {
  return 0;
}

int flushFolder(const std::filesystem::path&) {
  return 0;
}

}  // namespace torvak
