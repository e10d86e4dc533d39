#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace torvak {

// Turns the bytes a terminal sends into PC keys. Pure: the caller reads the terminal and says
// when the bytes arrived; the decoder only remembers an unfinished sequence.
//
// A lone Esc cannot be told from the start of an escape sequence until a short time has passed
// without the rest arriving; that time is kEscapeDelayMs, measured from the last byte.
//
// Sequences that are no keys (mouse reports, strings such as OSC and DCS, control sequences too
// long for any key) are consumed whole, across reads, up to their end or until the delay passes
// without a byte, and give no key; of them the decoder keeps no more than a few bytes.
class KeyDecoder {
 public:
  // What the decoder is passing over, if anything.
  enum class Skipping { Nothing, ControlSequence, String, MouseReport };

  static constexpr std::int64_t kEscapeDelayMs = 25;

  // Decodes `bytes` that arrived at `nowMs` (any monotonic millisecond count) and returns the
  // keys they complete, in order.
  std::vector<Key> feed(std::string_view bytes, std::int64_t nowMs);
  // Gives up waiting for the rest of a sequence once the delay has run out.
  std::vector<Key> expire(std::int64_t nowMs);
  // When expire() will give the keys that wait, if any wait.
  std::optional<std::int64_t> deadlineMs() const;

 private:
  std::size_t skip(std::string_view bytes);

  std::string pending_;
  Skipping skipping_ = Skipping::Nothing;
  int mouseBytesLeft_ = 0;
  std::int64_t lastByteMs_ = 0;
};

}  // namespace torvak
