#pragma once

#include "frame/program.h"
#include "frame/table_moment.h"

namespace torvak {

// Says what the program waits for while it lives, and puts back what it waited for before.
class MomentScope {
 public:
  MomentScope(Program& program, const TableMoment& moment)
      : program_(program), previous_(program.frame.moment) {
    program.frame.moment = moment;
  }
  ~MomentScope() { program_.frame.moment = previous_; }
  MomentScope(const MomentScope&) = delete;
  MomentScope& operator=(const MomentScope&) = delete;

 private:
  Program& program_;
  TableMoment previous_;
};

}  // namespace torvak
