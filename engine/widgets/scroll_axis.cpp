/*
 * Keeps one scroll offset and moves it either by finger or by a timed motion chosen by mode_. A
 * drag records recent offsets in samples_; its end reads a speed from them and lets the content
 * spring back, coast or rest. Coasting that stops past a limit turns into a spring, which runs
 * through the same steps as a glide. setExtent has to come first for the limits to mean anything,
 * and it leaves the offset where it is.
 */
#include "engine/widgets/scroll_axis.hpp"

#include <algorithm>
#include <cmath>

namespace engine::widgets {
namespace {

constexpr float kEdgeResistance = 0.5f;      // content moves at half the finger's speed past a limit
constexpr double kVelocityWindowMs = 100.0;  // a flick's speed is read over its last 100 ms
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr float kFrictionPerFrame = 0.972f;  // momentum kept from one frame to the next
constexpr float kOverscrollFrictionPerFrame = 0.6f;
constexpr float kStopSpeed = 0.02f;  // units per ms below which momentum ends
constexpr float kMaxSpeed = 6.0f;    // units per ms, a very fast flick
constexpr double kSpringBackMs = 400.0;

double outQuad(double t) {
  return t * (2.0 - t);
}

}  // namespace

void ScrollAxis::setExtent(float viewSize, float contentSize, float paddingStart, float paddingEnd) {
  upper_ = paddingStart;
  // The min keeps lower_ from passing upper_, which the clamp in limitNear relies on. A view of
  // 200 with 500 of content and paddings of 10 rests between 10 and -310; with 100 of content both
  // limits are 10.
  lower_ = std::min(upper_, viewSize - (std::max(contentSize, 0.0f) + paddingEnd));
}

float ScrollAxis::outsideBy(float position) const {
  if (position > upper_) return position - upper_;
  if (position < lower_) return position - lower_;
  return 0.0f;
}

float ScrollAxis::limitNear(float position) const {
  return std::clamp(position, lower_, upper_);
}

void ScrollAxis::jumpTo(float position) {
  position_ = position;
  mode_ = Mode::Still;
  velocity_ = 0.0f;
  onGlideComplete_ = nullptr;
}

void ScrollAxis::beginDrag(float finger, double timeMs) {
  mode_ = Mode::Still;
  velocity_ = 0.0f;
  onGlideComplete_ = nullptr;
  dragging_ = true;
  fingerStart_ = finger;
  positionStart_ = position_;
  samples_.assign(1, {position_, timeMs});
}

void ScrollAxis::dragTo(float finger, double timeMs) {
  if (!dragging_) return;
  const float free = positionStart_ + (finger - fingerStart_);
  const float limit = limitNear(free);
  // Only the part past the limit is halved: with the limit at 0, a finger that would bring the
  // content to 40 leaves it at 20.
  position_ = limit + (free - limit) * (free == limit ? 1.0f : kEdgeResistance);
  samples_.push_back({position_, timeMs});
  // One sample at or before this time is kept, so the speed spans the whole window: at 160 ms,
  // samples from 0, 50, 120 and 160 lose only the first.
  const double oldest = timeMs - kVelocityWindowMs;
  while (samples_.size() > 2 && samples_[1].timeMs <= oldest) samples_.erase(samples_.begin());
}

void ScrollAxis::endDrag(double timeMs) {
  if (!dragging_) return;
  dragging_ = false;
  velocity_ = 0.0f;
  if (!samples_.empty()) {
    const Sample& first = samples_.front();
    // A finger that rested before lifting throws nothing.
    const double since = timeMs - first.timeMs;
    if (since > 0.0 && timeMs - samples_.back().timeMs < kVelocityWindowMs) {
      velocity_ = std::clamp(static_cast<float>((position_ - first.position) / since), -kMaxSpeed, kMaxSpeed);
    }
  }
  if (outsideBy(position_) != 0.0f) {
    startGlide(limitNear(position_), kSpringBackMs, nullptr);
    // startGlide sets Glide and clears the speed, so the mode is corrected after it. A flick
    // released past a limit therefore springs back without coasting.
    mode_ = Mode::Spring;
  } else if (std::abs(velocity_) >= kStopSpeed) {
    mode_ = Mode::Momentum;
  } else {
    mode_ = Mode::Still;
  }
}

void ScrollAxis::glideTo(float target, double durationMs, std::function<void()> onComplete) {
  dragging_ = false;
  if (durationMs <= 0.0) {
    jumpTo(target);
    if (onComplete) onComplete();
    return;
  }
  startGlide(target, durationMs, std::move(onComplete));
}

void ScrollAxis::startGlide(float target, double durationMs, std::function<void()> onComplete) {
  mode_ = Mode::Glide;
  velocity_ = 0.0f;
  glideFrom_ = position_;
  glideTo_ = target;
  glideElapsed_ = 0.0;
  glideDuration_ = durationMs;
  onGlideComplete_ = std::move(onComplete);
}

void ScrollAxis::advance(double ms) {
  if (ms <= 0.0 || dragging_) return;
  switch (mode_) {
    case Mode::Still:
      return;
    case Mode::Glide:
    case Mode::Spring: {
      glideElapsed_ = std::min(glideDuration_, glideElapsed_ + ms);
      const double p = outQuad(glideElapsed_ / glideDuration_);
      position_ = glideFrom_ + static_cast<float>(p) * (glideTo_ - glideFrom_);
      if (glideElapsed_ >= glideDuration_) {
        position_ = glideTo_;
        mode_ = Mode::Still;
        // The callback is moved out and the state settled before the call; a glide started inside
        // it sets both again, and clearing them afterwards would kill it.
        auto done = std::move(onGlideComplete_);
        onGlideComplete_ = nullptr;
        if (done) done();  // may start a new glide
      }
      return;
    }
    case Mode::Momentum: {
      // Friction is per frame at 60 fps; other steps take the matching power.
      const double frames = ms / kFrameMs;
      const bool outside = outsideBy(position_) != 0.0f;
      const float friction = outside ? kOverscrollFrictionPerFrame : kFrictionPerFrame;
      position_ += velocity_ * static_cast<float>(ms);
      // A step of two frames multiplies the speed by 0.972 twice, about 0.945, so the slowing
      // hardly depends on the frame rate.
      velocity_ *= static_cast<float>(std::pow(friction, frames));
      if (std::abs(velocity_) < kStopSpeed) {
        velocity_ = 0.0f;
        // Coasting may run past a limit, where the stronger friction soon ends it; the spring
        // starts only then.
        if (outsideBy(position_) != 0.0f) {
          startGlide(limitNear(position_), kSpringBackMs, nullptr);
          mode_ = Mode::Spring;
        } else {
          mode_ = Mode::Still;
        }
      }
      return;
    }
  }
}

}  // namespace engine::widgets
