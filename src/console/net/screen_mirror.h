#pragma once

#include <optional>

#include "console/net/wire_bytes.h"
#include "console/text_screen.h"

namespace torvak::net {

// What one device has been sent of the screen.
class ScreenMirror {
 public:
  // The message that brings the device from what it was sent to `now`, which counts as sent from
  // here on; none when nothing it shows differs. The first message carries the whole screen.
  std::optional<Bytes> update(const TextScreen& now);
  bool sentAnything() const { return sent_.has_value(); }

 private:
  std::optional<TextScreen> sent_;
};

}  // namespace torvak::net
