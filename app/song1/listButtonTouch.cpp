/*
 * Decides, phase by phase, whether a finger belongs to a button or to its scrolling list, with the
 * input's focus for that touch id as the only state kept between calls.
 */
#include "app/song1/listButtonTouch.hpp"

#include <cmath>

namespace app::song1 {

bool onListButtonTouch(engine::Input& input, const engine::TouchEvent& event,
                       const std::shared_ptr<engine::DisplayObject>& button,
                       const engine::widgets::ScrollViewPtr& list, const std::function<void()>& choose) {
  const bool holds = input.focusOf(event.id) == button;
  switch (event.phase) {
    case engine::TouchPhase::began:
      input.setFocus(button, event.id);
      break;
    case engine::TouchPhase::moved:
      if (holds && list && std::abs(event.y - event.yStart) > handOverDistance) list->takeFocus(event);
      break;
    case engine::TouchPhase::ended:
      if (!holds) break;
      // The focus goes before `choose` runs, so the callback starts with this finger already
      // released.
      input.setFocus(nullptr, event.id);
      if (choose) choose();
      break;
    case engine::TouchPhase::cancelled:
      if (holds) input.setFocus(nullptr, event.id);
      break;
  }
  return true;
}

}  // namespace app::song1
