#include "console/window/window_front_end.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "console/vga/picture_layout.h"
#include "console/window/video_driver.h"
#include "console/window/window_icon.h"

namespace torvak {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr const char* kTitle = "TORVAK";
// Longer than SDL ever takes from calling the event watch to queueing the event.
constexpr milliseconds kPushedEventDelay{2};
// Fewer colours than 15-bit ones cannot show the picture: SDL has no conversion to an X server's
// 8-bit pixels, and would leave the window blank.
constexpr int kFewestColourBits = 15;
// Half a step: a cell is still 4.5 x 10.8 pixels and every one-pixel stroke of a letter keeps a
// third of its contrast or more in some pixel, so the text stays readable. Smaller, strokes fade
// towards a quarter and below, and letters blur into each other.
constexpr int kSmallestWidth = kPictureWidth / 2;
constexpr int kSmallestHeight = kPictureHeight / 2;

// The largest whole step of 720 x 540 that fits on the display, leaving room for the title bar.
int initialScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  constexpr int kDecoration = 64;
  return std::max(1, std::min(usable.w / kPictureWidth, (usable.h - kDecoration) / kPictureHeight));
}

bool driverWaitsForEvents(const char* driver) {
  return driver != nullptr && std::strcmp(driver, "dummy") != 0 &&
         std::strcmp(driver, "offscreen") != 0;
}

// Whole milliseconds until `until`, rounded up so that a wait never ends just before its time;
// -1 for no limit.
int timeoutMs(std::optional<steady_clock::time_point> until) {
  if (!until) return -1;
  const auto left = std::chrono::ceil<milliseconds>(*until - steady_clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

// Anything in SDL's queue but the sentinel its polls leave behind.
bool sdlHasEvents() {
  return SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) == SDL_TRUE ||
         SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT) == SDL_TRUE;
}

}  // namespace

struct WindowFrontEnd::SdlParts {
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  // The window's pixels as 0xRRGGBB, copied into SDL's window surface where they changed, when
  // that surface has pixels of another format.
  SDL_Surface* canvas = nullptr;
  SDL_Surface* windowSurface = nullptr;
  SDL_EventFilter watch = nullptr;
  void* watcher = nullptr;
  // The display went away: video is left as it is, for the process to end with.
  bool leaveVideo = false;

  ~SdlParts() {
    if (watch != nullptr) SDL_DelEventWatch(watch, watcher);
    if (leaveVideo) return;
    if (canvas != nullptr) SDL_FreeSurface(canvas);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

WindowFrontEnd::WindowFrontEnd(const RealClock& clock, VgaPictureOptions options,
                               PictureScale scale)
    : clock_(clock), picture_(options, steady_clock::now()), scale_(scale), sdl_(new SdlParts) {
  open();
}

WindowFrontEnd::~WindowFrontEnd() {
  sdl_->leaveVideo = x11_ && x11_->lost();
}

void WindowFrontEnd::open() {
  // Signals are ours: they end the program through the same unwinding as in the terminal. They
  // are blocked before SDL starts threads of its own, which inherit that.
  signals_ = std::make_unique<SignalWatch>([this] {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    // Pushed, it wakes the wait through the event watch; before SDL is up, directly.
    if (SDL_PushEvent(&event) != 1) wake_.wake();
  });
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (const auto failure = startWindowVideo()) throw WindowUnavailable{*failure};
  sdl_->videoStarted = true;
  // The window surface straight to X (shared memory), not through an OpenGL texture: only the
  // cells that changed are sent, and where OpenGL is drawn in software every frame would cost.
  // SDL's Wayland driver has no surface of its own: there the texture is the only way.
  if (!drawsOnlyThroughATexture(SDL_GetCurrentVideoDriver()))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  mainThread_ = SDL_ThreadID();
  SDL_AddEventWatch(&WindowFrontEnd::onEventPushed, this);
  sdl_->watch = &WindowFrontEnd::onEventPushed;
  sdl_->watcher = this;

  const int scale = initialScale();
  // Shown once it is known to draw, so that a window that cannot never flashes up empty.
  sdl_->window = SDL_CreateWindow(
      kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPictureWidth * scale,
      kPictureHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (sdl_->window == nullptr) throw WindowUnavailable{SDL_GetError()};
  x11_ = X11Connection::of(sdl_->window);
  sdlWaits_ = !x11_ && driverWaitsForEvents(SDL_GetCurrentVideoDriver());
  checkColours();
  SDL_SetWindowMinimumSize(sdl_->window, kSmallestWidth, kSmallestHeight);

  constexpr int kIconSize = 64;
  RgbaImage icon = dieIcon(kIconSize);
  if (SDL_Surface* surface =
          SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                             icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(sdl_->window, surface);
    SDL_FreeSurface(surface);
  }

  SDL_ShowWindow(sdl_->window);
  SDL_StartTextInput();
}

void WindowFrontEnd::checkColours() {
  const auto tooFew = [](int bits) {
    return WindowUnavailable{"the display has " + std::to_string(bits) +
                             "-bit colour; the window needs " + std::to_string(kFewestColourBits) +
                             "-bit colour or more"};
  };
  if (x11_) {
    if (const auto geometry = x11_->windowGeometry();
        geometry && geometry->depth < kFewestColourBits)
      throw tooFew(geometry->depth);
  }
  const SDL_Surface* surface = SDL_GetWindowSurface(sdl_->window);
  if (surface == nullptr)
    throw WindowUnavailable{std::string("cannot draw in the window: ") + SDL_GetError()};
  if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format) ||
      surface->format->BitsPerPixel < kFewestColourBits)
    throw tooFew(surface->format->BitsPerPixel);
}

int WindowFrontEnd::onEventPushed(void* self, SDL_Event* event) {
  // Events of this thread are taken before it waits; other threads' wake the wait. (Every poll
  // queues a sentinel to mark its end; it is no news.)
  auto* frontEnd = static_cast<WindowFrontEnd*>(self);
  if (event->type != SDL_POLLSENTINEL && SDL_ThreadID() != frontEnd->mainThread_)
    frontEnd->wake_.wake();
  return 1;
}

void WindowFrontEnd::present(const TextScreen& screen) {
  picture_.show(screen);
  drawIfDue();
}

void WindowFrontEnd::drawIfDue() {
  if (const auto update = picture_.update(steady_clock::now())) draw(*update);
}

std::pair<int, int> WindowFrontEnd::shownSize(int surfaceWidth, int surfaceHeight) {
  if (x11_) {
    if (const auto geometry = x11_->windowGeometry())
      return {std::min(surfaceWidth, geometry->width), std::min(surfaceHeight, geometry->height)};
  }
  return {surfaceWidth, surfaceHeight};
}

void WindowFrontEnd::draw(const VgaPictureUpdate& update) {
  SDL_Surface* surface = SDL_GetWindowSurface(sdl_->window);
  if (surface == nullptr) {
    scaler_.reset();
    return;
  }
  // A new surface (after a resize) or a window uncovered needs all of it.
  const bool newSurface = surface != sdl_->windowSurface;
  const bool wholeWindow = newSurface || wholeWindowDue_;
  if (wholeWindow) {
    sdl_->windowSurface = surface;
    wholeWindowDue_ = false;
    const std::pair<int, int> size = shownSize(surface->w, surface->h);
    if (size != drawnSize_) scaler_.reset();
    drawnSize_ = size;
  }
  // The picture goes straight into a surface of our own pixel format, drawn whole where the
  // window asks for all of it (that surface may be new at the same address); into any other
  // through a canvas that keeps the picture.
  const bool straight = surface->format->format == SDL_PIXELFORMAT_RGB888;
  if (straight ? wholeWindow : sdl_->canvas == nullptr) scaler_.reset();
  SDL_Surface* target = straight ? surface : sdl_->canvas;
  PictureRect area{};
  if (!scaler_) {
    if (sdl_->canvas != nullptr) SDL_FreeSurface(sdl_->canvas);
    sdl_->canvas = nullptr;
    if (!straight) {
      sdl_->canvas = SDL_CreateRGBSurfaceWithFormat(0, drawnSize_.first, drawnSize_.second, 32,
                                                    SDL_PIXELFORMAT_RGB888);
      if (sdl_->canvas == nullptr) return;
      target = sdl_->canvas;
    }
    SDL_FillRect(target, nullptr, 0);
    scaler_.emplace(drawnSize_.first, drawnSize_.second, scale_);
    area = scaler_->place();
  } else if (const auto& cells = update.changedCells) {
    // Only the cells that look different are scaled and sent: a blinking cursor is one cell.
    area = scaler_->windowArea(cells->firstColumn * kVgaCellWidth, cells->firstRow * kVgaCellHeight,
                               (cells->lastColumn + 1) * kVgaCellWidth,
                               (cells->lastRow + 1) * kVgaCellHeight);
  }
  const bool areaShows = area.width > 0 && area.height > 0;
  if (areaShows) {
    scaler_->scale(picture_.image(), area, static_cast<std::uint32_t*>(target->pixels),
                   target->pitch / 4);
  }
  if (wholeWindow) {
    if (!straight) SDL_BlitSurface(sdl_->canvas, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(sdl_->window);
  } else if (areaShows) {
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    if (!straight) SDL_BlitSurface(sdl_->canvas, &rect, surface, &rect);
    SDL_UpdateWindowSurfaceRects(sdl_->window, &rect, 1);
  }
  ++framesDrawn_;
}

void WindowFrontEnd::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(sdl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  wholeWindowDue_ = true;
  picture_.redrawAll();
}

void WindowFrontEnd::handle(const SDL_Event& event, KeyQueue& keys) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramInterrupted{SIGINT};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramInterrupted{SIGINT};
      wholeWindowDue_ = true;
      picture_.redrawAll();
      break;
    case SDL_KEYDOWN: {
      const WindowKeyDown down = keyReader_.keyDown(
          {event.key.keysym.scancode, event.key.keysym.sym, event.key.keysym.mod});
      if (down.command == WindowCommand::ToggleFullScreen && event.key.repeat == 0)
        toggleFullScreen();
      for (const Key& key : down.keys) keys.push(key);
      break;
    }
    case SDL_TEXTINPUT:
      for (const Key& key : keyReader_.textInput(event.text.text)) keys.push(key);
      break;
    default:
      break;
  }
}

void WindowFrontEnd::takeEvents(KeyQueue& keys) {
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) handle(event, keys);
  // As when a terminal hangs up.
  if (x11_ && x11_->lost()) throw ProgramInterrupted{SIGHUP};
  if (const int signalNumber = signals_->take(); signalNumber != 0)
    throw ProgramInterrupted{signalNumber};
}

void WindowFrontEnd::waitForEvent(std::optional<TimePoint> until, KeyQueue& keys) {
  if (!sdlWaits_) {
    pollForEvent(until);
    return;
  }
  SDL_Event event;
  const int got = until ? SDL_WaitEventTimeout(&event, timeoutMs(until)) : SDL_WaitEvent(&event);
  if (got == 1) handle(event, keys);
}

void WindowFrontEnd::pollForEvent(std::optional<TimePoint> until) {
  if (sdlHasEvents() || (x11_ && x11_->eventsQueued())) return;
  pollfd waitFor[] = {{wake_.readEnd(), POLLIN, 0}, {x11_ ? x11_->descriptor() : -1, POLLIN, 0}};
  ::poll(waitFor, std::size(waitFor), timeoutMs(until));
  if ((waitFor[0].revents & POLLIN) == 0) return;
  wake_.drain();
  // SDL calls the event watch just before it queues the event: it follows at once.
  const auto giveUp = steady_clock::now() + kPushedEventDelay;
  while (!sdlHasEvents() && steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::microseconds(20));
}

void WindowFrontEnd::waitOnce(std::optional<TimePoint> until, KeyQueue& keys) {
  takeEvents(keys);
  drawIfDue();
  if (!keys.empty() && !until) return;
  std::optional<TimePoint> wakeUp = until;
  if (const auto blink = picture_.nextBlinkChange(steady_clock::now()))
    wakeUp = wakeUp ? std::min(*wakeUp, *blink) : *blink;
  if (!wakeUp || *wakeUp > steady_clock::now()) waitForEvent(wakeUp, keys);
  takeEvents(keys);
  drawIfDue();
}

void WindowFrontEnd::poll(KeyQueue& keys) {
  takeEvents(keys);
  drawIfDue();
}

void WindowFrontEnd::wake() {
  woken_.store(true);
  // The pushed event wakes the wait, SDL's own included; before SDL is up, the pipe does.
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  if (SDL_PushEvent(&event) != 1) wake_.wake();
}

void WindowFrontEnd::waitForKey(KeyQueue& keys) {
  while (keys.empty() && !woken_.exchange(false)) waitOnce(std::nullopt, keys);
}

void WindowFrontEnd::waitUntil(KeyQueue& keys, Cycles deadline) {
  constexpr auto kShortestWait = milliseconds(1);
  while (clock_.now() < deadline && !woken_.exchange(false)) {
    const auto left =
        std::max<steady_clock::duration>(clock_.realDurationUntil(deadline), kShortestWait);
    waitOnce(steady_clock::now() + left, keys);
  }
}

}  // namespace torvak
