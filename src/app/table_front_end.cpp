#include "app/table_front_end.h"

#include "app/network_table.h"

namespace torvak {

TableFrontEnd::TableFrontEnd(std::unique_ptr<FrontEnd> own, NetworkTable& table)
    : own_(std::move(own)), table_(table) {
  table_.relay().wakeThrough(own_.get());
}

TableFrontEnd::~TableFrontEnd() {
  table_.relay().wakeThrough(nullptr);
}

void TableFrontEnd::present(const TextScreen& screen) {
  own_->present(screen);
  table_.host().showScreen(screen);
}

void TableFrontEnd::poll(KeyQueue& keys) {
  own_->poll(keys);
  table_.takeDeviceKeys(keys);
}

void TableFrontEnd::waitForKey(KeyQueue& keys) {
  // Keys the host has typed already go first: a device's that came meanwhile must not pass them.
  own_->poll(keys);
  table_.takeDeviceKeys(keys);
  if (!keys.empty()) return;
  own_->waitForKey(keys);
  table_.takeDeviceKeys(keys);
}

void TableFrontEnd::waitUntil(KeyQueue& keys, Cycles deadline) {
  table_.takeDeviceKeys(keys);
  own_->waitUntil(keys, deadline);
  table_.takeDeviceKeys(keys);
}

}  // namespace torvak
