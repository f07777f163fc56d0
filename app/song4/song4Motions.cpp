/*
 * Keeps the handle of each tween started through it, so that one call can stop them all.
 */
#include "app/song4/song4Motions.hpp"

#include <algorithm>

namespace app::song4 {

engine::TweenHandle song4Motions::to(const std::shared_ptr<engine::PropertyTarget>& target,
                                     engine::TweenValues values, engine::TweenOptions options) {
  std::erase_if(running_, [](const engine::TweenHandle& h) { return !h.isRunning(); });
  newest_ = tweens_.to(target, std::move(values), std::move(options));
  running_.push_back(newest_);
  return newest_;
}

void song4Motions::cancelAll() {
  // The list is moved out first, so a start or cancel set off by a cancel cannot disturb this
  // loop. The newest tween is cancelled first.
  auto running = std::move(running_);
  running_.clear();
  for (auto it = running.rbegin(); it != running.rend(); ++it) it->cancel();
  newest_ = {};
}

int song4Motions::runningCount() const {
  return static_cast<int>(
      std::count_if(running_.begin(), running_.end(), [](const engine::TweenHandle& h) { return h.isRunning(); }));
}

}  // namespace app::song4
