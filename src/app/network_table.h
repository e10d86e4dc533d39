#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/table.h"
#include "app/wake_relay.h"
#include "console/keys.h"
#include "console/net/table_host.h"
#include "lang/language.h"

namespace torvak {

// The words every device shows when the host's program ends (code page 437): the game is over,
// or it is saved (`gameKept`) and the table opens again when the host resumes it.
std::string tableEndedText(Language language = kDutch, bool gameKept = false);

// The hosted table on the network: a TableHost whose devices' keys are judged by the seat rule
// against the moment the game is in.
class NetworkTable final : public HostedTable {
 public:
  // Listens as `settings` say (their wake is this table's); none, with `error`, when it cannot.
  static std::unique_ptr<NetworkTable> start(net::HostSettings settings, std::string& error);
  ~NetworkTable() override;
  NetworkTable(const NetworkTable&) = delete;
  NetworkTable& operator=(const NetworkTable&) = delete;

  std::unique_ptr<FrontEnd> around(std::unique_ptr<FrontEnd> own) override;
  std::unique_ptr<AudioOut> around(std::unique_ptr<AudioOut> own, const Clock& clock) override;
  void follow(const TableMoment& moment) override { moment_ = &moment; }
  std::vector<std::uint8_t> keptTable() const override;

  // The table is kept in TORVAK.TAB in `folder` while a game is saved there: its end then tells
  // the devices that it comes back.
  void keepIn(std::filesystem::path folder) { keptIn_ = std::move(folder); }
  // The language of the words the devices are sent.
  void speak(Language language) { language_ = language; }

  net::TableHost& host() { return *host_; }
  WakeRelay& relay() { return relay_; }
  // The devices' keys that have come: those that count into `keys`, the others beeped on their
  // own device.
  void takeDeviceKeys(KeyQueue& keys);

 private:
  NetworkTable() = default;

  // First, so that it outlives the host's thread, which wakes through it.
  WakeRelay relay_;
  std::unique_ptr<net::TableHost> host_;
  const TableMoment* moment_ = nullptr;
  net::JoinCode code_;
  Language language_ = kDutch;
  std::optional<std::filesystem::path> keptIn_;
};

}  // namespace torvak
