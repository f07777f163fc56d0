#pragma once
// The tweens one play object has started, so that destroying it stops every move it still has
// under way (a step chained to the end of another included): the object's `transID` is the
// newest of them.

#include <memory>
#include <vector>

#include "engine/time/tweens.hpp"

namespace app::song4 {

class song4Motions {
 public:
  explicit song4Motions(engine::Tweens& tweens) : tweens_(tweens) {}
  /// Starts a tween and keeps it (finished ones are forgotten as new ones start).
  engine::TweenHandle to(const std::shared_ptr<engine::PropertyTarget>& target, engine::TweenValues values,
                         engine::TweenOptions options = {});
  /// The newest tween started (empty before any).
  const engine::TweenHandle& transID() const { return newest_; }
  /// Cancels every tween kept; later ones may be started again.
  void cancelAll();
  /// Tweens kept that still run.
  int runningCount() const;

 private:
  engine::Tweens& tweens_;
  std::vector<engine::TweenHandle> running_;
  engine::TweenHandle newest_;
};

}  // namespace app::song4
