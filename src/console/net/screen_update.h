#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "console/net/wire_bytes.h"
#include "console/text_screen.h"

namespace torvak::net {

// One cell that a screen update sets; `index` counts cells row by row from 0.
struct CellChange {
  std::uint16_t index = 0;
  Cell cell;
  friend bool operator==(const CellChange&, const CellChange&) = default;
};

struct CursorPlace {
  int row = 1;     // 1..25
  int column = 1;  // 1..81: just past the last column, as the PC leaves it
  friend bool operator==(const CursorPlace&, const CursorPlace&) = default;
};

// What a screen update message says: start from a blank screen or from the last one, the cells
// that differ (in increasing order, each at most once) and the cursor.
struct ScreenUpdate {
  bool reset = false;
  std::optional<CursorPlace> cursor;  // none: where it was
  bool cursorVisible = false;
  std::vector<CellChange> changes;
  friend bool operator==(const ScreenUpdate&, const ScreenUpdate&) = default;
};

// The message that turns `before` into `after`: only the cells that differ, in runs (a repeated
// cell, text in one colour, or cells with their own colours). Without `before` the message starts
// from a blank screen and carries the whole picture.
Bytes encodeScreenUpdate(const TextScreen* before, const TextScreen& after);

// The body of a screen update (after its type byte); none when it is malformed.
std::optional<ScreenUpdate> decodeScreenUpdate(std::span<const std::uint8_t> body);

// What a device shows after the update.
void applyScreenUpdate(const ScreenUpdate& update, TextScreen& screen);

}  // namespace torvak::net
