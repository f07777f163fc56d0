#pragma once
// The touch rules of controls, apart from any drawing and from the input room:
// - a button: a press shows the over look, the look follows the finger on and off the button,
//   and a release counts only on the button;
// - a tap control (a tab, a scene button): the finger is held from "began", and its end
//   ("ended" or "cancelled") is a tap, wherever it lifts, when it came soon enough;
// - a drag control (a picture to pull out of a box): the finger is held from "began"; a move
//   past `dragAfter` starts a drag, a move past `handOverAfter` along a scroll view's axis first
//   hands the touch to the view; an end without a drag is a tap, an end of a drag a drop.
// `touch_controls.hpp` binds them to touches.

#include <optional>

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

/// Tracks one finger of a tap control. Times in ms. Event thread only.
class TapTracker {
 public:
  /// `maxTapMs`: an end later than this after the press is no tap (none: any end is a tap).
  explicit TapTracker(std::optional<double> maxTapMs = std::nullopt) : maxTapMs_(maxTapMs) {}
  /// The finger went down on the control: it is held from now.
  void began(double timeMs);
  /// The held finger ended (or was cancelled): true when that is a tap. Lets the finger go.
  bool ended(double timeMs);
  /// Lets the finger go without a tap.
  void reset() { holding_ = false; }
  bool isHolding() const { return holding_; }

 private:
  std::optional<double> maxTapMs_;
  bool holding_ = false;
  double pressedAt_ = 0;
};

/// The distances and time that tell a drag, a hand-over and a tap apart; content units, ms.
struct DragRules {
  /// A move this far from the press starts a drag (sideways only when a hand-over axis is set).
  float dragAfter = 10;
  /// A move this far along the scroll view's axis hands the touch over first; 0: never.
  float handOverAfter = 0;
  /// The scroll view's axis: true vertical (up/down hands over), false horizontal.
  bool handOverVertical = true;
  /// An end without a drag is a tap only this soon after the press (none: always).
  std::optional<double> maxTapMs{};
};

/// What a move of the held finger does.
enum class DragStep {
  none,       ///< not far enough yet, or the finger is not held
  dragStart,  ///< the drag begins now
  drag,       ///< the drag goes on
  handOver,   ///< the touch goes to the scroll view now; the tracker lets the finger go
};
/// What the end of the held finger does.
enum class DragEnd { none, tap, drop };

/// Tracks one finger of a drag control. Event thread only.
class DragTracker {
 public:
  explicit DragTracker(DragRules rules = {}) : rules_(rules) {}
  /// The finger went down at (x, y).
  void began(float x, float y, double timeMs);
  /// The held finger moved to (x, y).
  DragStep moved(float x, float y);
  /// The held finger ended (or was cancelled). Lets the finger go.
  DragEnd ended(double timeMs);
  /// Lets the finger go without a tap or a drop.
  void reset() { holding_ = dragging_ = false; }
  bool isHolding() const { return holding_; }
  bool isDragging() const { return dragging_; }
  const DragRules& rules() const { return rules_; }

 private:
  DragRules rules_;
  bool holding_ = false, dragging_ = false;
  float x0_ = 0, y0_ = 0;
  double pressedAt_ = 0;
};

}  // namespace engine::widgets
