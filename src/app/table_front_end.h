#pragma once

#include <memory>

#include "console/front_end.h"

namespace torvak {

class NetworkTable;

// The host's own front end, with the table beside it: what it shows goes to every joined device
// too, and every wait also takes the devices' keys, the ones that count into the one queue
// behind the host's own. A device's key wakes the wait as a key typed here does.
class TableFrontEnd final : public FrontEnd {
 public:
  TableFrontEnd(std::unique_ptr<FrontEnd> own, NetworkTable& table);
  ~TableFrontEnd() override;
  TableFrontEnd(const TableFrontEnd&) = delete;
  TableFrontEnd& operator=(const TableFrontEnd&) = delete;

  void present(const TextScreen& screen) override;
  void poll(KeyQueue& keys) override;
  void waitForKey(KeyQueue& keys) override;
  void waitUntil(KeyQueue& keys, Cycles deadline) override;
  bool isMonochrome() const override { return own_->isMonochrome(); }
  void wake() override { own_->wake(); }

 private:
  std::unique_ptr<FrontEnd> own_;
  NetworkTable& table_;
};

}  // namespace torvak
