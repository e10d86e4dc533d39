#include "files/flush.h"

namespace torvak {

// The page's folder lives in memory; a file is made lasting by handing it whole to the page's
// storage afterwards (an fsync there would copy the whole folder and add nothing).
int flushFile(const OpenFile&) {
  return 0;
}

int flushFolder(const std::filesystem::path&) {
  return 0;
}

}  // namespace torvak
