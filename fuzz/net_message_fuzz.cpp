// Arbitrary bytes as a message from a host and as one from a device: the decoders must refuse or
// take them without a crash, and whatever they take must survive being sent again unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "console/net/device_messages.h"
#include "console/net/server_messages.h"

namespace {

using namespace torvak;
using namespace torvak::net;

// Makes a round trip of pictures, not of bytes. The resend is built from the screens before and
// after the update, so it need not repeat the bytes that came in, but replayed over the same
// starting screen it must show the same image.
void checkScreenUpdate(const ScreenUpdate& update) {
  // On top of a screen that is not blank, then sent again as the difference to that screen.
  TextScreen before;
  // Neighbouring cells differ, so a cell that is wrongly left out or misplaced shows up: cell 300
  // gets 44 (300 - 256) and 37 (300 / 8).
  for (std::size_t i = 0; i < before.cells.size(); ++i) {
    before.cells[i] = Cell{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 3)};
  }
  TextScreen after = before;
  applyScreenUpdate(update, after);
  // For a reset the encoder gets no base screen, yet the replay below still starts from `before`,
  // so the message itself must do away with the old cells.
  const Bytes again = encodeScreenUpdate(update.reset ? nullptr : &before, after);
  if (again.size() > kMaxServerMessage) __builtin_trap();
  const auto decoded = decodeServerMessage(again);
  if (!decoded || !std::holds_alternative<ScreenUpdate>(*decoded)) __builtin_trap();
  TextScreen replayed = before;
  applyScreenUpdate(std::get<ScreenUpdate>(*decoded), replayed);
  if (!replayed.sameImage(after)) __builtin_trap();
}

Bytes encodeAgain(const ServerMessage& message) {
  // A ScreenUpdate has no branch and would come back as no bytes; the caller sends it to
  // checkScreenUpdate first.
  return std::visit(
      [](const auto& m) -> Bytes {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, Hello>) return encodeHello(m);
        if constexpr (std::is_same_v<T, ToneBatch>) return encodeToneBatch(m);
        if constexpr (std::is_same_v<T, DeviceBeep>) return encodeDeviceBeep(m);
        if constexpr (std::is_same_v<T, SeatState>) return encodeSeatState(m);
        if constexpr (std::is_same_v<T, TableEnded>) return encodeTableEnded(m);
        return {};
      },
      message);
}

// A type without a branch here becomes an empty message, so a new alternative of the variant needs
// its own line.
Bytes encodeAgain(const DeviceMessage& message) {
  return std::visit(
      [](const auto& m) -> Bytes {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, JoinRequest>) return encodeJoinRequest(m);
        if constexpr (std::is_same_v<T, SeatPick>) return encodeSeatPick(m);
        if constexpr (std::is_same_v<T, KeyPress>) return encodeKeyPress(m);
        return {};
      },
      message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto message = decodeServerMessage(bytes)) {
    if (const auto* update = std::get_if<ScreenUpdate>(&*message)) {
      checkScreenUpdate(*update);
    } else if (decodeServerMessage(encodeAgain(*message)) != message) {
      // A refused resend traps too, as an empty optional never equals one that holds a message.
      __builtin_trap();
    }
    if (const auto* batch = std::get_if<ToneBatch>(&*message)) {
      for (const ScheduledTone& tone : batch->tones) {
        const ScheduledTone local = toDeviceTone(tone, {batch->hostNow, kTimerHz * 3, 0, kTimerHz});
        if (local.soundUnits < 0 || local.silenceUnits < 0) __builtin_trap();
      }
    }
  }
  // Not an alternative to the server check: the same bytes are tried with both decoders.
  if (const auto message = decodeDeviceMessage(bytes)) {
    if (decodeDeviceMessage(encodeAgain(*message)) != message) __builtin_trap();
  }
  return 0;
}
