/*
 * Turns the press, moves and end of one finger into an answer the caller acts on: a look, a tap, a
 * drag step or a drop. A tracker is armed by began and disarmed by the end; later calls then
 * answer with nothing until the next began. Drag distances are measured from the press point.
 */
#include "engine/widgets/button_tracker.hpp"

#include <algorithm>
#include <cmath>

namespace engine::widgets {

ButtonReaction ButtonTracker::began() {
  tracking_ = true;
  return {.showOver = true, .press = true, .tracking = true};
}

ButtonReaction ButtonTracker::moved(bool inside) {
  if (!tracking_) return {};
  return {.showOver = inside, .tracking = true};
}

ButtonReaction ButtonTracker::ended(bool inside) {
  if (!tracking_) return {};
  tracking_ = false;
  return {.release = inside};
}

ButtonReaction ButtonTracker::cancelled() {
  tracking_ = false;
  return {};
}

void TapTracker::began(double timeMs) {
  holding_ = true;
  pressedAt_ = timeMs;
}

bool TapTracker::ended(double timeMs) {
  if (!holding_) return false;
  holding_ = false;
  return !maxTapMs_ || timeMs - pressedAt_ < *maxTapMs_;
}

void DragTracker::began(float x, float y, double timeMs) {
  holding_ = true;
  dragging_ = false;
  x0_ = x;
  y0_ = y;
  pressedAt_ = timeMs;
}

DragStep DragTracker::moved(float x, float y) {
  if (!holding_) return DragStep::none;
  if (dragging_) return DragStep::drag;
  const float dx = std::abs(x - x0_), dy = std::abs(y - y0_);
  // With both limits at 12 and a vertical view, a move of (15, 13) hands over although it went
  // further sideways, while (15, 5) starts a drag.
  if (rules_.handOverAfter > 0) {
    const float along = rules_.handOverVertical ? dy : dx, across = rules_.handOverVertical ? dx : dy;
    // Along the view's axis first: a finger that goes both ways at once scrolls.
    if (along > rules_.handOverAfter) {
      holding_ = false;
      return DragStep::handOver;
    }
    if (across > rules_.dragAfter) {
      dragging_ = true;
      return DragStep::dragStart;
    }
    return DragStep::none;
  }
  if (std::max(dx, dy) > rules_.dragAfter) {
    dragging_ = true;
    return DragStep::dragStart;
  }
  return DragStep::none;
}

DragEnd DragTracker::ended(double timeMs) {
  if (!holding_) return DragEnd::none;
  const bool dragged = dragging_;
  holding_ = dragging_ = false;
  if (dragged) return DragEnd::drop;
  // Tested after the drop, so a slow drag still drops. With maxTapMs at 300, an end 300 ms after
  // the press is already no tap.
  if (rules_.maxTapMs && timeMs - pressedAt_ >= *rules_.maxTapMs) return DragEnd::none;
  return DragEnd::tap;
}

}  // namespace engine::widgets
