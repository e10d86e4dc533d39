/*
 * Compares a new screen with the copy last sent, encodes the difference and keeps the new copy.
 */
#include "console/net/screen_mirror.h"

#include "console/net/screen_update.h"

namespace torvak::net {

std::optional<Bytes> ScreenMirror::update(const TextScreen& now) {
  if (sent_ && sent_->sameImage(now)) return std::nullopt;
  Bytes message = encodeScreenUpdate(sent_ ? &*sent_ : nullptr, now);
  sent_ = now;
  return message;
}

}  // namespace torvak::net
