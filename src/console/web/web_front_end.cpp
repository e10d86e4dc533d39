/*
 * Connects the text machine to the page's canvas, keyboard and timers through small JavaScript
 * calls. A presented screen goes to the picture, and drawIfDue copies its changed cells into an
 * RGBA buffer for the canvas. Both waits repeat the same round: take keys, draw what is due, test
 * whether to stop, then sleep. A sleep may end early for a blink change, so waking up never means
 * by itself that the wait is over.
 */
#include "console/web/web_front_end.h"

#include <emscripten.h>

#include <algorithm>
#include <array>

#include "console/web/web_keys.h"

// The page's side of these lives in web_glue.js.
// clang-format off
EM_JS(void, torvak_page_draw, (const std::uint8_t* rgba, int x, int y, int width, int height), {
  Module.torvakGlue.draw(rgba, x, y, width, height);
});
EM_JS(void, torvak_page_screen_row, (int row, const char* text), {
  Module.torvakGlue.screenRow(row, UTF8ToString(text));
});
EM_JS(void, torvak_page_typing, (int typing), {
  Module.torvakGlue.typing(typing !== 0);
});
EM_JS(void, torvak_page_waiting_for_key, (), {
  Module.torvakGlue.waitingForKey();
});
EM_JS(int, torvak_page_next_key, (char* code, int codeSize, char* key, int keySize), {
  return Module.torvakGlue.nextKey(code, codeSize, key, keySize);
});
EM_JS(void, torvak_page_toggle_full_screen, (), {
  Module.torvakGlue.toggleFullScreen();
});
EM_JS(void, torvak_page_poke, (), {
  Module.torvakGlue.poke();
});
EM_JS(int, torvak_page_take_poke, (), {
  return Module.torvakGlue.takePoke() ? 1 : 0;
});
// The program is suspended here until the promise settles, which lets the page handle its events
// in the meantime.
EM_ASYNC_JS(void, torvak_page_sleep, (double milliseconds, int wakeOnKey), {
  await Module.torvakGlue.sleep(milliseconds, wakeOnKey !== 0);
});
// clang-format on

namespace torvak {
namespace {

using std::chrono::steady_clock;

// Bits of torvak_page_next_key's answer, as web_glue.js packs them.
constexpr int kShift = 1;
constexpr int kControl = 2;
constexpr int kAlt = 4;
constexpr int kMeta = 8;
constexpr int kAltGraph = 16;

}  // namespace

WebFrontEnd::WebFrontEnd(const RealClock& clock, VgaPictureOptions options)
    : clock_(clock), picture_(options, steady_clock::now()) {}

void WebFrontEnd::present(const TextScreen& screen) {
  picture_.show(screen);
  drawIfDue();
}

void WebFrontEnd::drawIfDue() {
  const std::optional<VgaPictureUpdate> update = picture_.update(steady_clock::now());
  if (!update) return;
  // Only the line editor shows the cursor: the page offers its text field while it does.
  if (picture_.screen().cursorVisible != typing_) {
    // Done before the test for changed cells, because a cursor switched on during its dark phase
    // may change no cell yet.
    typing_ = picture_.screen().cursorVisible;
    torvak_page_typing(typing_ ? 1 : 0);
  }
  // The canvas keeps what was drawn: a picture that looks as before needs nothing.
  if (!update->changedCells) return;
  const CellRect& cells = *update->changedCells;
  const RgbImage& image = picture_.image();
  // The first resize fills the buffer with 255, which makes every pixel opaque; the loop below
  // writes only red, green and blue. Later calls find the size unchanged and keep the contents.
  rgba_.resize(static_cast<std::size_t>(image.width) * image.height * 4, 255);
  const int x = cells.firstColumn * kVgaCellWidth;
  const int y = cells.firstRow * kVgaCellHeight;
  // The last row and column belong to the block, hence the + 1: columns 10 to 11 and rows 2 to 3
  // give x 90, y 32, width 18 and height 32.
  const int width = (cells.lastColumn - cells.firstColumn + 1) * kVgaCellWidth;
  const int height = (cells.lastRow - cells.firstRow + 1) * kVgaCellHeight;
  for (int row = y; row < y + height; ++row) {
    const std::size_t first = static_cast<std::size_t>(row) * image.width + x;
    for (std::size_t i = first; i < first + width; ++i) {
      rgba_[i * 4] = image.pixels[i * 3];
      rgba_[i * 4 + 1] = image.pixels[i * 3 + 1];
      rgba_[i * 4 + 2] = image.pixels[i * 3 + 2];
    }
  }
  torvak_page_draw(rgba_.data(), x, y, width, height);
  // The row texts follow only after a draw with changed cells. That misses nothing, since a cell's
  // character is part of what changedCells compares.
  for (const ScreenRowText& row : rowsText_.changedRows(picture_.screen()))
    torvak_page_screen_row(row.row, row.text.c_str());
}

void WebFrontEnd::takeKeys(KeyQueue& keys) {
  // Longer names and keys than these are no key of the game.
  std::array<char, 32> code{};
  std::array<char, 32> key{};
  for (;;) {
    const int modifiers = torvak_page_next_key(code.data(), static_cast<int>(code.size()),
                                               key.data(), static_cast<int>(key.size()));
    // A negative answer ends the loop. Otherwise the answer is a sum of modifier bits, 0 for none
    // and 5 for Shift with Alt.
    if (modifiers < 0) return;
    const WebKeyDown down = mapWebKeyDown(code.data(), key.data(),
                                          {.shift = (modifiers & kShift) != 0,
                                           .control = (modifiers & kControl) != 0,
                                           .alt = (modifiers & kAlt) != 0,
                                           .meta = (modifiers & kMeta) != 0,
                                           .altGraph = (modifiers & kAltGraph) != 0});
    if (down.command == WebCommand::ToggleFullScreen) torvak_page_toggle_full_screen();
    if (down.key) keys.push(*down.key);
  }
}

void WebFrontEnd::sleep(std::optional<TimePoint> until) {
  std::optional<TimePoint> wakeUp = until;
  // The earlier time wins: with a deadline in 500 ms and a blink change in 200 ms, the sleep lasts
  // 200 ms and the caller's loop draws and sleeps again.
  if (const auto blink = picture_.nextBlinkChange(steady_clock::now()))
    wakeUp = wakeUp ? std::min(*wakeUp, *blink) : *blink;
  double milliseconds = -1;  // no limit
  if (wakeUp) {
    // A time already past must become 0, as a negative number would read as a sleep without limit.
    const auto left = std::max(*wakeUp - steady_clock::now(), steady_clock::duration::zero());
    milliseconds = std::chrono::duration<double, std::milli>(left).count();
  }
  // During a wait with a deadline a key does not end the sleep; it is taken in the next round.
  torvak_page_sleep(milliseconds, until ? 0 : 1);
}

void WebFrontEnd::poll(KeyQueue& keys) {
  takeKeys(keys);
  drawIfDue();
}

void WebFrontEnd::wake() {
  torvak_page_poke();
}

bool WebFrontEnd::woken() {
  return torvak_page_take_poke() != 0;
}

void WebFrontEnd::waitForKey(KeyQueue& keys) {
  for (;;) {
    takeKeys(keys);
    drawIfDue();
    // woken is asked only when no key is queued, so a return for a key leaves a poke with the page
    // for a later check.
    if (!keys.empty() || woken()) return;
    torvak_page_waiting_for_key();
    sleep(std::nullopt);
  }
}

void WebFrontEnd::waitUntil(KeyQueue& keys, Cycles deadline) {
  for (;;) {
    takeKeys(keys);
    drawIfDue();
    if (clock_.now() >= deadline || woken()) return;
    // The remaining time is worked out afresh each round, so early or late wake-ups do not add up.
    sleep(steady_clock::now() + clock_.realDurationUntil(deadline));
  }
}

}  // namespace torvak
