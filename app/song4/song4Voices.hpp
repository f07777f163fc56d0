#pragma once
// One voice at a time per character (the list Santa, each sleigh): a press while its voice plays
// does nothing. The guard opens again when the voice ends, when the voice could not play at all
// (no free channel, a missing file), and in any case after a time-out, so that a lost completion
// can never mute a character for the rest of the visit. Event thread only.

#include <functional>
#include <memory>

#include "engine/time/timers.hpp"

namespace app::song4 {

class song4VoiceGuard {
 public:
  /// Longest a guard stays shut without hearing the voice end, ms.
  static constexpr double timeoutMs = 12000;

  /// Starts a timer of `ms` that calls `fn` (the scene's own, so that leaving cancels it).
  using timerStarter = std::function<engine::TimerHandle(double ms, std::function<void()> fn)>;
  /// Shuts the guard and starts its time-out; false (nothing changed) while it is shut.
  bool begin(const timerStarter& startTimer);
  /// Opens the guard (the voice ended or never played).
  void end();
  /// True while shut (the "soundWait" of the character).
  bool soundWait() const { return shut_; }

 private:
  bool shut_ = false;
  engine::TimerHandle timeout_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app::song4
