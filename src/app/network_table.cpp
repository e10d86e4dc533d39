/*
 * Ties a network host to the running game. start() opens the host, around() wraps the player's own
 * screen and sound for it, and takeDeviceKeys() passes on those keys from the devices that the
 * seat rule lets count. The join code and the host's port together identify the table, both when
 * it is stored and when its end is announced.
 */
#include "app/network_table.h"

#include <cmath>

#include "app/stored_table.h"
#include "app/table_audio.h"
#include "app/table_front_end.h"
#include "console/cp437.h"
#include "frame/beep.h"
#include "game/seat_rule.h"
#include "lang/translation.h"

namespace torvak {
namespace {

// TRANSLATORS: a joined device shows this in a box over the host's last screen, wrapped into
// lines of 56 columns.
constexpr Message kGameEnded =
    screenText(160, "De tafel is gesloten: het spel is beëindigd op de computer die hem opende.");
// TRANSLATORS: as above; the device meanwhile waits for the table to open again.
constexpr Message kGameKept = screenText(
    160,
    "De tafel is gesloten: het spel is bewaard en gaat verder zodra de computer die hem opende "
    "het hervat.");

}  // namespace

std::string tableEndedText(Language language, bool gameKept) {
  return cp437(translate(language, gameKept ? kGameKept : kGameEnded));
}

std::unique_ptr<NetworkTable> NetworkTable::start(net::HostSettings settings, std::string& error) {
  std::unique_ptr<NetworkTable> table(new NetworkTable);
  NetworkTable* self = table.get();
  // The wake must be set, and the code copied, before settings is moved into the host. The raw
  // pointer stays valid because relay_ is declared before host_ and so is destroyed after it.
  settings.wake = [self] { self->relay_.wake(); };
  table->code_ = settings.code;
  table->host_ = net::TableHost::start(std::move(settings), error);
  // The table dropped here has no host, which is why the destructor tests for one first.
  if (!table->host_) return nullptr;
  return table;
}

NetworkTable::~NetworkTable() {
  if (!host_) return;
  // Code and port must both match, so a file that another table left in the folder does not make
  // this one count as kept.
  const bool gameKept = keptIn_ && storedTableIn(*keptIn_) == StoredTable{code_, host_->port()};
  host_->endTable(tableEndedText(language_, gameKept));
}

std::vector<std::uint8_t> NetworkTable::keptTable() const {
  return encodeStoredTable({code_, host_->port()});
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
    // Until follow() has been called there is no moment to read, and the key is judged against a
    // default one.
    const TableMoment moment = moment_ ? *moment_ : TableMoment{};
    if (judgeKey(moment, KeyOrigin{false, key.seat}, key.key) == KeyVerdict::Counts) {
      keys.push(std::move(key.key));
    } else {
      // A refused key never enters the queue; only the device that sent it hears the beep.
      host_->beepDevice(key.device, kRefusal);
    }
  }
}

}  // namespace torvak
