// Arbitrary terminal input, split into reads at arbitrary times: the decoder must never crash,
// never hold more than one unfinished sequence, and give every pending byte up after the delay.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  torvak::KeyDecoder decoder;
  std::int64_t nowMs = 0;
  std::size_t pos = 0;
  while (pos < size) {
    // First byte of each chunk: its length and the time since the last one.
    const std::uint8_t control = data[pos++];
    const std::size_t length = std::min<std::size_t>(control & 0x0F, size - pos);
    nowMs += control >> 4;
    const std::string_view bytes(reinterpret_cast<const char*>(data + pos), length);
    pos += length;
    for (const torvak::Key& key : decoder.feed(bytes, nowMs)) {
      if (key.empty() || key.size() > 2) __builtin_trap();
    }
  }
  decoder.expire(nowMs + torvak::KeyDecoder::kEscapeDelayMs);
  if (decoder.deadlineMs().has_value()) __builtin_trap();
  return 0;
}
