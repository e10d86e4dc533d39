/*
 * Stores the error number first, so that it is recorded even when out-of-memory throws.
 */
#include "frame/error_trap.h"

#include <new>

namespace torvak {

void handleTrappedError(Program& program, int errorNumber) {
  program.frame.lastErrorCode = errorNumber;
  if (errorNumber == error::kOutOfMemory) throw std::bad_alloc();
}

}  // namespace torvak
