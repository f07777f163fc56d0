#pragma once
// Loading the system's OpenGL driver ahead of the window. The window's renderer loads the driver
// when its context is made, and with a software rasteriser that alone is some 40 ms of the first
// frame (the driver brings its compiler library, tens of thousands of symbols to bind). Opened on
// a thread of its own through EGL while SDL starts its video and makes the window, the same
// libraries are in memory and bound by the time the context wants them. A machine without EGL,
// or whose EGL cannot start a display without a window, simply does not warm up.

#include <memory>

namespace engine {

class GraphicsDriverWarmUp {
 public:
  /// Starts loading the driver on a thread of its own. The process's environment must not be
  /// written while it runs (the driver reads it).
  GraphicsDriverWarmUp();
  /// Waits for the thread and lets its display go; the window's renderer, made by then, keeps
  /// the driver's libraries loaded.
  ~GraphicsDriverWarmUp();
  GraphicsDriverWarmUp(const GraphicsDriverWarmUp&) = delete;
  GraphicsDriverWarmUp& operator=(const GraphicsDriverWarmUp&) = delete;

  /// True once the driver has loaded on the thread (waits for it); false where it could not.
  bool warmed();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
