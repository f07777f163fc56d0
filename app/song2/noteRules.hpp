#pragma once
// The rules of a note's motion and of its fingers, apart from the display: the jump that always
// returns to the resting place, the three legs of the swing that follow the first, when a finger
// has left a note, and which voice belongs to which finger. Pure; event thread only.

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/gfx/geometry.hpp"
#include "engine/input/events.hpp"
#include "engine/time/easing.hpp"

namespace app::song2 {

/// The jump: up by `height` over `upMs`, back down over `downMs`.
struct jumpRule {
  static constexpr float height = 30;
  static constexpr double upMs = 100, downMs = 200;
  /// Where a new jump starts from: the resting y of a jump still running (so a second touch never
  /// lifts the note higher), else where the note stands.
  static float restingY(std::optional<float> runningRest, float y) { return runningRest.value_or(y); }
};

/// One leg of the swing about the string's upper end.
struct swingLeg {
  double ms;
  engine::Easing easing;
  double factor;  ///< the target is factor × the rotation reached when the leg starts
};

/// The swing: the first leg goes to ±(45..65)/100 degrees over 800 ms; these three follow it,
/// each towards the other side by two thirds of where the last one reached, and then to rest.
inline const std::array<swingLeg, 3> swingLegsAfterFirst{{
    {1600, engine::easing::inOutQuad, -0.66},
    {1500, engine::easing::inOutQuad, -0.66},
    {1400, engine::easing::inOutQuad, 0.0},
}};
struct swingStart {
  static constexpr double ms = 800;
  static constexpr int smallest = 45, largest = 65;  ///< hundredths of a degree
  /// The first leg's target for a direction of −1 or +1 and a size in hundredths of a degree.
  static double target(int direction, int hundredths) { return direction * hundredths / 100.0; }
};

/// True when a finger at `point` has left a note of content `bounds`: off to either side, above the
/// top, or more than `below` under the bottom edge (so a finger may slide a little below the picture).
bool leftNote(const engine::Bounds& bounds, engine::Point point, float below = 30);

/// The voices a note plays, one per finger that holds it, so that each ends with its own finger.
class fingerVoices {
 public:
  /// Finger `finger` started `voice` (an empty voice when no channel was free: the finger still
  /// holds the note). Returns the finger's earlier voice, if any, which the caller ends.
  std::optional<engine::Voice> start(engine::TouchId finger, engine::Voice voice);
  /// The finger let go or slid off: its voice (empty when it had none), or nothing when the finger
  /// held no voice here.
  std::optional<engine::Voice> end(engine::TouchId finger);
  /// Every finger lets go (the instrument is being changed): their voices, oldest first.
  std::vector<engine::Voice> endAll();
  /// True while any finger holds the note.
  bool held() const { return !fingers_.empty(); }
  /// The fingers holding the note.
  std::vector<engine::TouchId> fingers() const;

 private:
  std::map<engine::TouchId, engine::Voice> fingers_;
  std::vector<engine::TouchId> order_;
};

}  // namespace app::song2
