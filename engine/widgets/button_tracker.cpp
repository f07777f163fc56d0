#include "engine/widgets/button_tracker.hpp"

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

}  // namespace engine::widgets
