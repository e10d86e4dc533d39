#pragma once

#include <memory>

#include "console/audio_out.h"
#include "console/clock.h"
#include "console/net/table_host.h"

namespace torvak {

// The game's sound here, and the same tones on every joined device.
class TableAudio final : public AudioOut {
 public:
  TableAudio(std::unique_ptr<AudioOut> own, net::TableHost& host, const Clock& clock)
      : own_(std::move(own)), host_(host), clock_(clock) {}

  void play(const ScheduledTone& tone) override {
    own_->play(tone);
    host_.playTone(tone, clock_.now());
  }
  bool stop(std::chrono::milliseconds limit) override { return own_->stop(limit); }

 private:
  std::unique_ptr<AudioOut> own_;
  net::TableHost& host_;
  const Clock& clock_;
};

}  // namespace torvak
