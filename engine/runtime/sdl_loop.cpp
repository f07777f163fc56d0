// Back end: SDL events to engine input, and the windowed program loop.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "engine/gfx/renderer.hpp"
#include "engine/runtime/runtime.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

std::string keyNameOf(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return "back";
    default:
      break;
  }
  std::string name = SDL_GetKeyName(key.sym);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

void Runtime::releaseThreadState() { SDL_TLSCleanup(); }

void Runtime::pollSdlEvents() {
  if (!renderer_) return;
  int winW = 0, winH = 0;
  SDL_Window* window = SDL_GetWindowFromID(renderer_->windowId());
  if (window) SDL_GetWindowSize(window, &winW, &winH);
  // Window coordinates to drawable pixels (they differ on high-density screens).
  float toPxX = winW > 0 ? static_cast<float>(metrics_.pixelWidth) / winW : 1.f;
  float toPxY = winH > 0 ? static_cast<float>(metrics_.pixelHeight) / winH : 1.f;
  auto mouse = [&](TouchPhase phase, int wx, int wy) { touchAtPixel(phase, wx * toPxX, wy * toPxY, 0); };
  bool shownOrHidden = false;

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quitRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
          redrawNeeded_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          updateMetrics(renderer_->pixelWidth(), renderer_->pixelHeight());
          input_->dispatchResize({metrics_.pixelWidth, metrics_.pixelHeight});
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          input_->cancelAllTouches(now_);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          quitRequested_ = true;
        } else {
          shownOrHidden = true;  // minimised, hidden, restored, shown: the window's flags tell
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          mouse(TouchPhase::began, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
          mouse(TouchPhase::moved, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          mouse(TouchPhase::ended, e.button.x, e.button.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::began
                           : e.type == SDL_FINGERUP ? TouchPhase::ended
                                                    : TouchPhase::moved;
        // Finger ids start at 1 so that they never meet the mouse (0).
        TouchId id = static_cast<TouchId>(e.tfinger.fingerId) + 1;
        touchAtPixel(phase, e.tfinger.x * metrics_.pixelWidth, e.tfinger.y * metrics_.pixelHeight, id);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_F11) {
          if (e.type == SDL_KEYDOWN && !e.key.repeat) renderer_->setFullscreen(!renderer_->isFullscreen());
          break;
        }
        if (e.key.repeat) break;
        input_->dispatchKey({keyNameOf(e.key.keysym), e.type == SDL_KEYDOWN ? KeyPhase::down : KeyPhase::up});
        break;
      default:
        break;
    }
  }
  // Only a real window suspends: the headless one is hidden from the start.
  if (shownOrHidden && window && options_.mode == RuntimeMode::windowed)
    setSuspended((SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0);
}

#ifdef __EMSCRIPTEN__
// In the browser the page calls back once per animation frame (its own rate: 60 fps on most
// screens) and nothing may block it; run() returns at once and the page keeps the app alive.
namespace {
double lastBrowserFrameMs = 0;
}

int Runtime::run() {
  lastBrowserFrameMs = emscripten_get_now();
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto& runtime = *static_cast<Runtime*>(self);
        const double now = emscripten_get_now();
        // A page in a background tab gets no frames: coming back counts as one slow frame.
        const double dt = std::min(100.0, now - lastBrowserFrameMs);
        lastBrowserFrameMs = now;
        if (runtime.options_.mode != RuntimeMode::windowed) runtime.pollSdlEvents();
        runtime.step(dt);
      },
      this, 0, false);
  return 0;
}
#else
int Runtime::run() {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::duration<double, std::milli> kVsyncSlack{1.0};
  const auto frame = std::chrono::duration<double, std::milli>(frameMs());
  auto last = Clock::now();
  while (!quitRequested_) {
    if (suspended_) {
      // Minimised or hidden: sleep until SDL has an event (it stays queued for the poll).
      SDL_WaitEventTimeout(nullptr, 1000);
      pollSdlEvents();
      last = Clock::now();  // the time away is not played on resume
      continue;
    }
    auto start = Clock::now();
    // Long stalls (a dragged window, a debugger) count as one slow frame, not a jump.
    double dt = std::min(100.0, std::chrono::duration<double, std::milli>(start - last).count());
    last = start;
    if (options_.mode != RuntimeMode::windowed) pollSdlEvents();
    const long drawn = framesDrawn_;
    step(dt);
    auto next = start + std::chrono::duration_cast<Clock::duration>(frame);
    // A present in step with the display has waited for its refresh: the loop wakes a little
    // early, so that the refresh paces it and the two clocks never drift into a missed refresh.
    if (framesDrawn_ != drawn && renderer_ && renderer_->presentsInStep())
      next -= std::chrono::duration_cast<Clock::duration>(kVsyncSlack);
    if (Clock::now() < next) std::this_thread::sleep_until(next);
  }
  return 0;
}
#endif

}  // namespace engine
