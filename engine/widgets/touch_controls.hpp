#pragma once
// Controls that own their touches: one touch listener per control, made by one call, whose
// handle removes it. They follow the app's touch conventions: the control takes the finger's
// focus on "began" and acts on "ended" or "cancelled" only while it still holds that finger;
// every touch they are offered is reported handled (but a drag control's "moved" of a finger it
// does not hold, which passes on to what lies below). The rules themselves (when a touch is a
// tap, a drag, a hand-over to a scroll view) are the trackers of button_tracker.hpp.
//
//   auto tab = addTapControl(input, tabSprite, {.onTap = [this](auto&) { choose(category::lights); }});
//   auto item = addDragControl(input, sprite, {.rules = {.dragAfter = 12, .handOverAfter = 12},
//                                              .onDragStart = ..., .onDrop = ..., .onTap = ...,
//                                              .handOverTo = scrollView});
//
// Event thread only.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/subscription.hpp"
#include "engine/input/input.hpp"
#include "engine/widgets/button_tracker.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace engine::widgets {

/// A control's callback, given the touch event of the phase that made it act.
using ControlCallback = std::function<void(const TouchEvent&)>;

/// What a tap control does.
struct TapControlOptions {
  ControlCallback onTap{};          ///< the held finger ended or was cancelled (soon enough)
  ControlCallback onPress{};        ///< "began"
  std::function<bool()> isEnabled{};  ///< false: touches are taken but nothing happens (none: always on)
  std::optional<double> maxTapMs{};   ///< an end later than this after the press is no tap
};

/// Makes `object` a tap control. The listener ends with the object or the returned handle.
Subscription addTapControl(Input& input, const std::shared_ptr<DisplayObject>& object, TapControlOptions options);

/// What a drag control does.
struct DragControlOptions {
  DragRules rules{};
  ControlCallback onPress{};      ///< "began"
  ControlCallback onDragStart{};  ///< the move that starts the drag
  ControlCallback onDrag{};       ///< every later move of the drag
  ControlCallback onDrop{};       ///< the end of a drag
  ControlCallback onTap{};        ///< an end without a drag (soon enough, with rules.maxTapMs)
  /// The view a move along its axis hands the touch to (with rules.handOverAfter); it then holds
  /// the finger and scrolls from that point on.
  std::weak_ptr<ScrollView> handOverTo{};
  std::function<bool()> isEnabled{};
  /// A "moved" of a finger it does not hold is reported handled (true) or passes on (false).
  bool claimsStrayMoves = false;
};

/// Makes `object` a drag control. The listener ends with the object or the returned handle.
Subscription addDragControl(Input& input, const std::shared_ptr<DisplayObject>& object, DragControlOptions options);

}  // namespace engine::widgets
