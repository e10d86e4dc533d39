#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "console/clock.h"
#include "console/front_end.h"
#include "console/vga/vga_blink.h"
#include "console/vga/vga_image.h"
#include "console/window/window_keys.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace torvak {

struct WindowOptions {
  bool monochrome = false;
  bool blink = true;
};

// The window could not be opened: no display, no SDL video.
struct WindowUnavailable {
  std::string message;
};

// The text machine as a VGA card shows it, in an SDL2 window. It draws only when the screen
// changed or a blink phase flips while something blinks, and sleeps in SDL's event wait.
// SDL's video must be started on the main thread, so this is made and used there.
class WindowFrontEnd final : public FrontEnd {
 public:
  WindowFrontEnd(const RealClock& clock, WindowOptions options);
  ~WindowFrontEnd() override;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  void present(const TextScreen& screen) override;
  void poll(KeyQueue& keys) override;
  void waitForKey(KeyQueue& keys) override;
  void waitUntil(KeyQueue& keys, Cycles deadline) override;
  bool isMonochrome() const override { return options_.monochrome; }

  // Frames drawn so far; read by the figures from another thread.
  std::uint64_t framesDrawn() const { return framesDrawn_.load(); }

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  struct SdlParts;

  void open();
  // Waits for an event until `until` (none: without limit) or the next blink change, takes in
  // everything that came, and draws if the picture changed.
  void waitOnce(std::optional<TimePoint> until, KeyQueue& keys);
  void waitForEvent(TimePoint until, KeyQueue& keys);
  void takeEvents(KeyQueue& keys);
  void handle(const SDL_Event& event, KeyQueue& keys);
  void toggleFullScreen();
  std::optional<TimePoint> nextBlinkChange() const;
  void drawIfDue();
  void draw(VgaBlinkPhase phase);
  static int onEventPushed(void* self, SDL_Event* event);

  const RealClock& clock_;
  WindowOptions options_;
  TimePoint start_;
  std::unique_ptr<SdlParts> sdl_;
  // Drivers without a real event wait (dummy, offscreen) would poll every millisecond inside
  // SDL; there the wait is ours, woken by every event pushed.
  bool sdlWaits_ = true;
  std::mutex eventMutex_;
  std::condition_variable eventPushed_;
  bool eventPending_ = false;

  WindowKeyReader keyReader_;
  TextScreen shown_;
  bool screenBlinks_ = false;
  bool needsDraw_ = true;
  VgaBlinkPhase drawnPhase_;
  RgbImage image_;
  std::atomic<std::uint64_t> framesDrawn_ = 0;
};

}  // namespace torvak
