/*
 * Moves object properties from start to end values along an easing curve. to() and from() queue a
 * state shared with the returned handle, and update() takes it through waiting, starting, moving
 * and finishing. Cancelling only sets a flag, which update() respects and later uses to erase the
 * entry. Targets are locked just for the update of their tween, so a tween does not keep its
 * object alive between steps.
 */
#include "engine/time/tweens.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"

namespace engine {

struct TweenHandle::State {
  std::weak_ptr<PropertyTarget> target;
  // Only compared, never dereferenced, so it may outlast the target.
  const PropertyTarget* raw = nullptr;
  TweenValues values;          // end values (for `from`: the values to start at)
  std::vector<double> starts;  // filled at the start
  std::vector<double> ends;
  TweenOptions options;
  double startAt = 0;
  bool reversed = false;  // `from`
  bool started = false;
  bool finished = false;
};

void TweenHandle::cancel() {
  if (state_) state_->finished = true;
}
bool TweenHandle::isRunning() const {
  return state_ && !state_->finished && !state_->target.expired();
}

TweenHandle Tweens::to(const std::shared_ptr<PropertyTarget>& target, TweenValues values,
                       TweenOptions options) {
  auto state = std::make_shared<TweenHandle::State>();
  state->target = target;
  state->raw = target.get();
  state->values = std::move(values);
  // Must read the delay before options is moved from on the next line. Negative delays count as 0.
  state->startAt = now_ + std::max(0.0, options.delay);
  state->options = std::move(options);
  // A null target gives a handle that is already finished, and nothing is queued.
  if (!target)
    state->finished = true;
  else
    tweens_.push_back(state);
  return TweenHandle(state);
}

TweenHandle Tweens::from(const std::shared_ptr<PropertyTarget>& target, TweenValues values,
                         TweenOptions options) {
  TweenHandle handle = to(target, std::move(values), std::move(options));
  // Relies on to() having just put the new state at the back. With a null target nothing was
  // added, and the comparison keeps the flag off an unrelated tween.
  if (!tweens_.empty() && tweens_.back()->raw == target.get()) tweens_.back()->reversed = true;
  return handle;
}

void Tweens::cancelFor(const PropertyTarget* target) {
  for (auto& t : tweens_)
    if (t->raw == target) t->finished = true;
}

void Tweens::cancelAll() {
  for (auto& t : tweens_) t->finished = true;
  tweens_.clear();
}

void Tweens::update(double nowMs) {
  now_ = nowMs;
  // Callbacks may add or cancel tweens, which would upset a loop over tweens_ itself. Tweens added
  // meanwhile wait for the next update.
  auto snapshot = tweens_;
  for (auto& t : snapshot) {
    if (t->finished) continue;
    auto target = t->target.lock();
    if (!target) {
      t->finished = true;
      continue;
    }
    if (!t->started) {
      if (nowMs + 1e-6 < t->startAt) continue;
      t->started = true;
      // Start values are read now, not when the tween was made.
      TweenValues kept;
      // Builds starts and ends in step with the properties that exist, so the three lists share
      // one index after values is replaced by kept.
      for (auto& [name, value] : t->values) {
        auto current = target->getProperty(name);
        if (!current) {
          log("tween: no property \"" + name + "\" to animate");
          continue;
        }
        kept.emplace_back(name, value);
        t->starts.push_back(t->reversed ? value : *current);
        t->ends.push_back(t->reversed ? *current : value);
      }
      t->values = std::move(kept);
      // A reversed tween jumps to its given values before onStart runs, so the callback already
      // sees them.
      if (t->reversed)
        for (std::size_t i = 0; i < t->values.size(); ++i)
          target->setProperty(t->values[i].first, t->starts[i]);
      if (t->options.onStart) guarded(t->options.onStart);
      if (t->finished) continue;  // cancelled by its own onStart
    }
    double time = t->options.time;
    // Frame times are sums of fractions of a ms: an end reached to within rounding is reached.
    const double elapsed = nowMs - t->startAt;
    // Elapsed time counts from startAt, not from the first update after it: with startAt 1000 and
    // time 500, an update at 1125 gives 0.25. A time of 0 goes straight to 1.
    double progress = time > 0 && elapsed + 1e-6 < time ? std::clamp(elapsed / time, 0.0, 1.0) : 1.0;
    Easing ease = t->options.easing ? t->options.easing : easing::linear;
    // The curve is not asked at the end, so the final value does not depend on what it returns for
    // 1.
    double eased = progress >= 1.0 ? 1.0 : ease(progress);
    for (std::size_t i = 0; i < t->values.size(); ++i)
      target->setProperty(t->values[i].first, t->starts[i] + (t->ends[i] - t->starts[i]) * eased);
    if (progress >= 1.0) {
      // Set before onComplete, so isRunning() is false inside the callback.
      t->finished = true;
      if (t->options.onComplete) guarded(t->options.onComplete);
    }
  }
  std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

int Tweens::runningCount() const {
  // Tweens still waiting out their delay are counted; those whose target is gone are not, even
  // before update() removes them.
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const auto& t) { return !t->finished && !t->target.expired(); }));
}

}  // namespace engine
