/*
 * Shuts a guard on begin and opens it on end or time-out; the timer checks a weak token before
 * touching the guard.
 */
#include "app/song4/song4Voices.hpp"

namespace app::song4 {

bool song4VoiceGuard::begin(const timerStarter& startTimer) {
  if (shut_) return false;
  shut_ = true;
  std::weak_ptr<bool> alive = alive_;
  timeout_ = startTimer(timeoutMs, [this, alive] {
    if (alive.lock()) shut_ = false;
  });
  return true;
}

void song4VoiceGuard::end() {
  shut_ = false;
  timeout_.cancel();
}

}  // namespace app::song4
