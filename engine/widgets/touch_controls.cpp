/*
 * Registers one listener per control, which feeds the object's touches to a tracker and turns its
 * answers into callbacks. Focus is taken on "began" and checked before a later phase acts, so a
 * finger that another object has taken no longer counts here. The listener holds the object weakly
 * but refers to input directly, so input must outlive it.
 */
#include "engine/widgets/touch_controls.hpp"

namespace engine::widgets {

namespace {

void call(const ControlCallback& callback, const TouchEvent& event) {
  if (callback) callback(event);
}

}  // namespace

Subscription addTapControl(Input& input, const std::shared_ptr<DisplayObject>& object, TapControlOptions options) {
  std::weak_ptr<DisplayObject> weak = object;
  // Held through a shared pointer so that copies of the listener work on one state, and so that
  // the lambda, which is const, can change it.
  auto tracker = std::make_shared<TapTracker>(options.maxTapMs);
  return input.addTouchListener(
      object, [&input, weak, tracker, options = std::move(options)](const TouchEvent& event) {
        auto self = weak.lock();
        // isEnabled is asked again on each event, the end of a touch included.
        if (!self || (options.isEnabled && !options.isEnabled())) return true;
        switch (event.phase) {
          case TouchPhase::began:
            input.setFocus(self, event.id);
            tracker->began(event.time);
            call(options.onPress, event);
            return true;
          case TouchPhase::moved:
            return true;
          case TouchPhase::ended:
          case TouchPhase::cancelled:
            break;
        }
        if (input.focusOf(event.id) != self) return true;
        // Focus is released before the callback, so a focus that onTap sets for this finger is not
        // cleared afterwards.
        input.setFocus(nullptr, event.id);
        if (tracker->ended(event.time)) call(options.onTap, event);
        return true;
      });
}

Subscription addDragControl(Input& input, const std::shared_ptr<DisplayObject>& object, DragControlOptions options) {
  std::weak_ptr<DisplayObject> weak = object;
  auto tracker = std::make_shared<DragTracker>(options.rules);
  return input.addTouchListener(
      object, [&input, weak, tracker, options = std::move(options)](const TouchEvent& event) {
        auto self = weak.lock();
        if (!self || (options.isEnabled && !options.isEnabled())) return true;
        const bool held = input.focusOf(event.id) == self;
        switch (event.phase) {
          case TouchPhase::began:
            input.setFocus(self, event.id);
            tracker->began(event.x, event.y, event.time);
            call(options.onPress, event);
            return true;
          case TouchPhase::moved:
            if (!held) return options.claimsStrayMoves;
            switch (tracker->moved(event.x, event.y)) {
              case DragStep::none:
                break;
              case DragStep::dragStart:
                call(options.onDragStart, event);
                break;
              case DragStep::drag:
                call(options.onDrag, event);
                break;
              case DragStep::handOver:
                // Released before the view takes the finger; in the other order this call would
                // take it away from the view again. The tracker has already let go, so no tap or
                // drop follows.
                input.setFocus(nullptr, event.id);
                if (auto view = options.handOverTo.lock()) view->takeFocus(event);
                break;
            }
            return true;
          case TouchPhase::ended:
          case TouchPhase::cancelled:
            break;
        }
        if (!held) return true;
        input.setFocus(nullptr, event.id);
        // "cancelled" arrives here too, so a drag that the system breaks off still ends in onDrop.
        switch (tracker->ended(event.time)) {
          case DragEnd::none:
            break;
          case DragEnd::tap:
            call(options.onTap, event);
            break;
          case DragEnd::drop:
            call(options.onDrop, event);
            break;
        }
        return true;
      });
}

}  // namespace engine::widgets
