/*
 * Fires delayed and repeating callbacks on a clock that moves only through update() and setNow().
 * The list and the returned handle share one state, so a cancel through the handle takes effect at
 * the next pending() check. update() repeatedly picks the earliest due timer, letting one long
 * step catch up on several firings, then drops the timers that are done.
 */
#include "engine/time/timers.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/errors.hpp"

namespace engine {

struct TimerHandle::State {
  double delay = 0;
  double due = 0;
  int iterations = 1;
  int count = 0;
  bool finished = false;
  bool hasOwner = false;
  std::weak_ptr<const void> owner;
  std::function<void(const TimerEvent&)> fn;
  std::uint64_t serial = 0;

  bool pending() const { return !finished && !(hasOwner && owner.expired()); }
};

void TimerHandle::cancel() {
  if (state_) state_->finished = true;
}
bool TimerHandle::isPending() const {
  return state_ && state_->pending();
}
int TimerHandle::count() const {
  return state_ ? state_->count : 0;
}

TimerHandle Timers::performWithDelay(double delayMs, std::function<void(const TimerEvent&)> callback,
                                     TimerOptions options) {
  auto state = std::make_shared<TimerHandle::State>();
  state->delay = std::max(0.0, delayMs);
  state->due = now_ + state->delay;
  state->iterations = options.iterations;
  // A weak_ptr that was never set and one whose object is gone both report expired(). Comparing
  // ownership with an empty one tells them apart, so an owner already gone stops the timer instead
  // of counting as no owner.
  std::weak_ptr<const void> empty;
  state->hasOwner = options.owner.owner_before(empty) || empty.owner_before(options.owner);
  state->owner = std::move(options.owner);
  state->fn = std::move(callback);
  state->serial = nextSerial_++;
  timers_.push_back(state);
  return TimerHandle(state);
}

TimerHandle Timers::performWithDelay(double delayMs, std::function<void()> callback, TimerOptions options) {
  return performWithDelay(
      delayMs, [fn = std::move(callback)](const TimerEvent&) { fn(); }, std::move(options));
}

void Timers::cancelAll() {
  // Marked as well as removed, because handles and the snapshot of a running update() still hold
  // these states.
  for (auto& t : timers_) t->finished = true;
  timers_.clear();
}

void Timers::update(double nowMs) {
  now_ = nowMs;
  constexpr double kEpsilon = 1e-6;
  // Timers made by callbacks during this update wait for a later one.
  std::vector<std::shared_ptr<TimerHandle::State>> snapshot = timers_;
  std::vector<bool> firedZeroDelay(snapshot.size(), false);
  // Chooses anew after each firing, since a callback may cancel others and a repeat may be due
  // again. A 100 ms timer made at 0 and updated at 250 fires for 100 and 200, then waits for 300.
  while (true) {
    std::size_t best = snapshot.size();
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
      const auto& t = snapshot[i];
      if (!t->pending() || t->due > nowMs + kEpsilon || firedZeroDelay[i]) continue;
      if (best == snapshot.size() || t->due < snapshot[best]->due - kEpsilon ||
          (std::abs(t->due - snapshot[best]->due) <= kEpsilon && t->serial < snapshot[best]->serial))
        best = i;
    }
    if (best == snapshot.size()) break;
    auto t = snapshot[best];
    ++t->count;
    TimerEvent event{t->count, t->due};
    // Set before the callback runs, so isPending() is already false inside the last firing.
    if (t->iterations > 0 && t->count >= t->iterations) t->finished = true;
    // Counts from the due time, not from the clock, so late steps do not add up to drift.
    t->due += t->delay;
    // A zero delay repeats once per step, never in a loop within one.
    if (t->delay <= 0) firedZeroDelay[best] = true;
    auto fn = t->fn;
    guarded([&] { fn(event); });
  }
  std::erase_if(timers_, [](const auto& t) { return !t->pending(); });
}

int Timers::pendingCount() const {
  return static_cast<int>(
      std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->pending(); }));
}

}  // namespace engine
