#pragma once

namespace torvak {

// A pipe that wakes a poll() from any thread: wake() writes a byte (never blocking, safe in a
// signal handler too), drain() empties it before the next wait.
class WakePipe {
 public:
  WakePipe();
  ~WakePipe();
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  // Readable while a wake is pending; -1 when no pipe could be made.
  int readEnd() const { return readEnd_; }
  void wake();
  void drain();

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
};

}  // namespace torvak
