/*
 * Replaces a file through a temporary one, carrying the first failure from write, flush, close or
 * rename to one cleanup.
 */
#include "files/whole_file.h"

#include <cerrno>

#include "files/flush.h"
#include "files/folder_entries.h"

namespace torvak {

int replaceWholeFile(const WholeFilePlace& place, std::span<const std::uint8_t> bytes,
                     NewFileReaders readers) {
  OpenFile temporary;
  int failure = createNewFile(place.temporary, temporary, readers);
  if (failure == EEXIST) {
    failure = removeOwnLeftover(place.temporary);
    if (failure == 0) failure = createNewFile(place.temporary, temporary, readers);
  }
  if (failure != 0) return failure;
  failure = writeAt(temporary, bytes, 0);
  // Without this flush first, a power cut after the rename could leave the new name without its
  // bytes.
  if (failure == 0) failure = flushFile(temporary);
  // Closed even after a failure, whose code is kept; EINTR is passed over because the bytes are
  // already flushed.
  if (const int closed = temporary.close(); failure == 0 && closed != EINTR) failure = closed;
  if (failure == 0) failure = renameEntry(place.temporary, place.file);
  if (failure != 0) {
    static_cast<void>(removeEntry(place.temporary));
    return failure;
  }
  // The new name is in place; this makes it last through a power cut.
  return flushFolder(place.folder);
}

}  // namespace torvak
