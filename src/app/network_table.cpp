#include "app/network_table.h"

#include <cmath>

#include "app/table_audio.h"
#include "app/table_front_end.h"
#include "console/cp437.h"
#include "frame/beep.h"
#include "game/seat_rule.h"

namespace torvak {

std::string tableEndedText() {
  return cp437("De tafel is gesloten: het spel is beëindigd op de computer die hem opende.");
}

std::unique_ptr<NetworkTable> NetworkTable::start(net::HostSettings settings, std::string& error) {
  std::unique_ptr<NetworkTable> table(new NetworkTable);
  NetworkTable* self = table.get();
  settings.wake = [self] { self->relay_.wake(); };
  table->host_ = net::TableHost::start(std::move(settings), error);
  if (!table->host_) return nullptr;
  return table;
}

NetworkTable::~NetworkTable() {
  if (host_) host_->endTable(tableEndedText());
}

std::unique_ptr<FrontEnd> NetworkTable::around(std::unique_ptr<FrontEnd> own) {
  return std::make_unique<TableFrontEnd>(std::move(own), *this);
}

std::unique_ptr<AudioOut> NetworkTable::around(std::unique_ptr<AudioOut> own, const Clock& clock) {
  return std::make_unique<TableAudio>(std::move(own), *host_, clock);
}

void NetworkTable::takeDeviceKeys(KeyQueue& keys) {
  static const net::DeviceBeep kRefusal{kBeepHz, static_cast<int>(std::lround(kBeepTicks * 32))};
  for (net::SeatedKey& key : host_->takeKeys()) {
    const TableMoment moment = moment_ ? *moment_ : TableMoment{};
    if (judgeKey(moment, KeyOrigin{false, key.seat}, key.key) == KeyVerdict::Counts) {
      keys.push(std::move(key.key));
    } else {
      host_->beepDevice(key.device, kRefusal);
    }
  }
}

}  // namespace torvak
