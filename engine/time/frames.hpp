#pragma once
// Per-frame listeners ("enterFrame"): called once per step after timers and tweens.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/subscription.hpp"

namespace engine {

/// What a frame listener is told.
struct FrameEvent {
  double time = 0;  ///< ms since launch at this frame
  double dt = 0;    ///< ms since the previous frame
  long frame = 0;   ///< frame number from 1
};

/// The per-frame listeners of one runtime, called in the order added. Event thread only.
class FrameListeners {
 public:
  /// Adds a listener; listeners added during a frame start with the next frame.
  Subscription add(std::function<void(const FrameEvent&)> listener);
  /// Calls every active listener (through the unhandled-error guard).
  void dispatch(const FrameEvent& event);
  int count() const;

 private:
  struct Entry {
    std::shared_ptr<bool> alive;
    std::function<void(const FrameEvent&)> fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
