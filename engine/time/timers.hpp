#pragma once
// Timers: run a callback after a delay, a number of times or without end. Driven by
// Runtime::step; times in milliseconds on the runtime's clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// What a timer callback is told.
struct TimerEvent {
  int count = 0;    ///< how many times this timer has fired, this time included (from 1)
  double time = 0;  ///< the ms (since launch) at which this firing was due
};

/// A running timer. Copies refer to the same timer; an empty handle refers to none.
class TimerHandle {
 public:
  TimerHandle() = default;
  /// Stops the timer; safe from inside its own callback and on a finished timer.
  void cancel();
  /// True while the timer will still fire (false once cancelled or after its last firing).
  bool isPending() const;
  /// Times fired so far.
  int count() const;
  explicit operator bool() const { return state_ != nullptr; }

  struct State;
  explicit TimerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

/// Options of a timer.
struct TimerOptions {
  int iterations = 1;                 ///< times to fire; 0 or less: without end
  std::weak_ptr<const void> owner{};  ///< when set and gone, the timer stops silently
};

/// All timers of one runtime. Event thread only.
class Timers {
 public:
  /// Fires `callback` after `delayMs` (and every `delayMs` after that for more iterations).
  /// Firings due within one step run in due order (ties: creation order); a timer made inside a
  /// callback first fires in a later step, at the earliest.
  TimerHandle performWithDelay(double delayMs, std::function<void(const TimerEvent&)> callback,
                               TimerOptions options = {});
  /// Same with a callback that takes no event.
  TimerHandle performWithDelay(double delayMs, std::function<void()> callback, TimerOptions options = {});
  /// Cancels a timer (same as handle.cancel()).
  void cancel(TimerHandle& handle) { handle.cancel(); }
  /// Cancels every timer.
  void cancelAll();

  /// Advances the clock to `nowMs` and fires what is due. Called by the runtime.
  void update(double nowMs);
  /// Sets the clock new timers count from, firing nothing (the runtime calls it first in a step).
  void setNow(double nowMs) { now_ = nowMs; }
  /// The clock as last updated.
  double now() const { return now_; }
  /// Timers still pending.
  int pendingCount() const;

 private:
  std::vector<std::shared_ptr<TimerHandle::State>> timers_;
  double now_ = 0;
  std::uint64_t nextSerial_ = 0;
};

}  // namespace engine
