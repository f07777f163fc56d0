#include "engine/gfx/driver_warmup.hpp"

#include <future>
#include <thread>

#ifndef __EMSCRIPTEN__
#include <SDL2/SDL_egl.h>
#include <dlfcn.h>
#endif

namespace engine {

struct GraphicsDriverWarmUp::State {
  std::thread thread;
  std::promise<void> release;        // set by the destructor: the display may go
  std::shared_future<bool> loaded;   // whether the driver came up
};

#ifdef __EMSCRIPTEN__

GraphicsDriverWarmUp::GraphicsDriverWarmUp() = default;
GraphicsDriverWarmUp::~GraphicsDriverWarmUp() = default;
bool GraphicsDriverWarmUp::warmed() { return false; }

#else

namespace {

// The EGL entry points used, looked up in the system's libEGL (not linked: a machine without it
// only misses the warm-up).
struct Egl {
  void* library = nullptr;
  PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
  PFNEGLINITIALIZEPROC initialize = nullptr;
  PFNEGLTERMINATEPROC terminate = nullptr;
  PFNEGLRELEASETHREADPROC releaseThread = nullptr;
  PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = nullptr;

  bool open() {
    library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    getProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library, "eglGetProcAddress"));
    initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(dlsym(library, "eglInitialize"));
    terminate = reinterpret_cast<PFNEGLTERMINATEPROC>(dlsym(library, "eglTerminate"));
    releaseThread = reinterpret_cast<PFNEGLRELEASETHREADPROC>(dlsym(library, "eglReleaseThread"));
    if (getProcAddress)
      getPlatformDisplay =
          reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(getProcAddress("eglGetPlatformDisplayEXT"));
    return initialize && terminate && releaseThread && getPlatformDisplay;
  }
  ~Egl() {
    if (library) dlclose(library);
  }
};

}  // namespace

GraphicsDriverWarmUp::GraphicsDriverWarmUp() : state_(std::make_unique<State>()) {
  std::promise<bool> loaded;
  state_->loaded = loaded.get_future().share();
  std::future<void> release = state_->release.get_future();
  state_->thread = std::thread([loaded = std::move(loaded), release = std::move(release)]() mutable {
    Egl egl;
    // A display of no window system: the driver the window will use, without a second
    // connection to the window system.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLint major = 0, minor = 0;
    if (egl.open()) display = egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    const bool up = display != EGL_NO_DISPLAY && egl.initialize(display, &major, &minor) == EGL_TRUE;
    loaded.set_value(up);
    release.wait();
    if (up) egl.terminate(display);
    if (egl.releaseThread) egl.releaseThread();
  });
}

GraphicsDriverWarmUp::~GraphicsDriverWarmUp() {
  state_->release.set_value();
  state_->thread.join();
}

bool GraphicsDriverWarmUp::warmed() { return state_->loaded.get(); }

#endif

}  // namespace engine
