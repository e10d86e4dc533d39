#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "console/clock.h"
#include "console/front_end.h"
#include "console/vga/picture_fit.h"
#include "console/vga/picture_scaler.h"
#include "console/vga/vga_picture.h"
#include "console/window/signal_watch.h"
#include "console/window/wake_pipe.h"
#include "console/window/window_keys.h"
#include "console/window/x11_connection.h"

struct SDL_Window;
union SDL_Event;

namespace torvak {

// The window could not be opened: no display that shows it, no SDL video, colours it cannot
// draw in.
struct WindowUnavailable {
  std::string message;
};

// The text machine as a VGA card shows it, in an SDL2 window. It draws only when the screen
// changed or a blink phase flips while something blinks, and otherwise sleeps until an event
// comes: on the X connection and a pipe that every pushed event and signal writes to, or in
// SDL's own wait where the driver has no descriptor to wait on. SDL's video must be started on
// the main thread, so this is made and used there.
class WindowFrontEnd final : public FrontEnd {
 public:
  WindowFrontEnd(const RealClock& clock, VgaPictureOptions options,
                 PictureScale scale = PictureScale::Fill);
  ~WindowFrontEnd() override;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  void present(const TextScreen& screen) override;
  void poll(KeyQueue& keys) override;
  void waitForKey(KeyQueue& keys) override;
  void waitUntil(KeyQueue& keys, Cycles deadline) override;
  bool isMonochrome() const override { return picture_.options().monochrome; }
  void wake() override;

  // Frames drawn so far; read by the figures from another thread.
  std::uint64_t framesDrawn() const { return framesDrawn_.load(); }
  // The size in pixels the last frame was drawn for.
  std::pair<int, int> drawnSize() const { return drawnSize_; }

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  struct SdlParts;

  void open();
  // Refuses a window whose pixels the picture cannot be drawn in (8-bit colour).
  void checkColours();
  // Waits for an event until `until` (none: without limit) or the next blink change, takes in
  // everything that came, and draws if the picture changed.
  void waitOnce(std::optional<TimePoint> until, KeyQueue& keys);
  void waitForEvent(std::optional<TimePoint> until, KeyQueue& keys);
  void pollForEvent(std::optional<TimePoint> until);
  void takeEvents(KeyQueue& keys);
  void handle(const SDL_Event& event, KeyQueue& keys);
  void toggleFullScreen();
  void drawIfDue();
  void draw(const VgaPictureUpdate& update);
  // The part of the window surface that shows: all of it, but where X knows the window smaller.
  std::pair<int, int> shownSize(int surfaceWidth, int surfaceHeight);
  static int onEventPushed(void* self, SDL_Event* event);

  const RealClock& clock_;
  VgaPicture picture_;
  PictureScale scale_;
  WakePipe wake_;
  std::unique_ptr<SdlParts> sdl_;
  std::unique_ptr<X11Connection> x11_;
  // Ended first, before SDL, which it pushes events to.
  std::unique_ptr<SignalWatch> signals_;
  // Only for drivers that have no descriptor to wait on but a real wait of their own (Wayland);
  // the dummy and offscreen drivers would poll every millisecond inside SDL.
  bool sdlWaits_ = false;
  unsigned long mainThread_ = 0;

  WindowKeyReader keyReader_;
  bool wholeWindowDue_ = true;
  // The picture scaled for the size drawn for; none until it is whole (again).
  std::optional<PictureScaler> scaler_;
  std::pair<int, int> drawnSize_;
  std::atomic<std::uint64_t> framesDrawn_ = 0;
  // Set by wake(): the wait under way, or the next, returns early.
  std::atomic<bool> woken_ = false;
};

}  // namespace torvak
