#pragma once
// Tweens: move named numeric properties of an object (x, y, xScale, yScale, rotation, alpha,
// width, height, and what objects declare: a scroll position, a page's fold) to target values
// over time. The target is held weakly; a tween of a vanished object ends silently.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/properties.hpp"
#include "engine/time/easing.hpp"

namespace engine {

/// Options of a tween; times in ms.
struct TweenOptions {
  double time = 500;                   ///< duration (0: jumps to the end at its start)
  double delay = 0;                    ///< wait before starting; start values are read at the start
  Easing easing = easing::linear;      ///< curve (nullptr = linear)
  std::function<void()> onStart{};     ///< once, when the delay has passed
  std::function<void()> onComplete{};  ///< once, after the last value was set (not when cancelled)
};

/// Property name and target value.
using TweenValues = std::vector<std::pair<std::string, double>>;

/// A running tween. Copies refer to the same tween; an empty handle refers to none.
class TweenHandle {
 public:
  TweenHandle() = default;
  /// Stops the tween where it is (no onComplete); safe from its own callbacks and when finished.
  void cancel();
  /// True until it completes or is cancelled.
  bool isRunning() const;
  explicit operator bool() const { return state_ != nullptr; }

  struct State;
  explicit TweenHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

/// All tweens of one runtime. Event thread only.
class Tweens {
 public:
  /// Tweens the target's properties to `values`. Unknown property names are skipped with a log line.
  TweenHandle to(const std::shared_ptr<PropertyTarget>& target, TweenValues values,
                 TweenOptions options = {});
  /// Sets the properties to `values` at the start and tweens them back to their current values.
  TweenHandle from(const std::shared_ptr<PropertyTarget>& target, TweenValues values,
                   TweenOptions options = {});
  /// Cancels one tween (same as handle.cancel()).
  void cancel(TweenHandle& handle) { handle.cancel(); }
  /// Cancels every tween of one target.
  void cancelFor(const PropertyTarget* target);
  /// Cancels every tween in the app; each object stays where it is.
  void cancelAll();

  /// Advances to `nowMs`: starts tweens whose delay passed, sets values, completes finished ones.
  void update(double nowMs);
  /// Sets the clock new tweens start from, moving none (the runtime calls it first in a step).
  void setNow(double nowMs) { now_ = nowMs; }
  /// Tweens not yet completed or cancelled.
  int runningCount() const;

 private:
  std::vector<std::shared_ptr<TweenHandle::State>> tweens_;
  double now_ = 0;
};

}  // namespace engine
