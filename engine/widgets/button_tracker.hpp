#pragma once
// The touch rules of a button, apart from any drawing: a press shows the over look, the look
// follows the finger on and off the button, and a release counts only on the button.

namespace engine::widgets {

/// What a button does in answer to one touch phase.
struct ButtonReaction {
  bool showOver = false;  ///< the over (pressed) look is shown after this phase
  bool press = false;     ///< run onPress now
  bool release = false;   ///< run onRelease now (the touch ended on the button)
  bool tracking = false;  ///< the button still follows this finger
};

/// Tracks one finger from a press on the button to its end. Event thread only.
class ButtonTracker {
 public:
  /// A finger went down on the button.
  ButtonReaction began();
  /// The pressing finger moved; `inside` tells whether it is over the button now.
  ButtonReaction moved(bool inside);
  /// The pressing finger lifted; `inside` tells whether that was on the button.
  ButtonReaction ended(bool inside);
  /// The system took the touch away: no release.
  ButtonReaction cancelled();
  /// Drops the finger silently (the button was disabled or hidden).
  void reset() { tracking_ = false; }
  bool isTracking() const { return tracking_; }

 private:
  bool tracking_ = false;
};

}  // namespace engine::widgets
