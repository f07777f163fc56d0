#pragma once
// The touch rule of a button inside a scroll view: it takes the finger on "began", hands the
// finger over to its list once it has moved more than 10 units along the list (the list scrolls
// instead, and that touch chooses nothing), and chooses on "ended" only while it still holds the
// finger. Event thread only.

#include <functional>
#include <memory>

#include "engine/input/input.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace app::song1 {

/// The move along the list after which a touch scrolls it instead.
inline constexpr float handOverDistance = 10;

/// Handles one phase of a touch on `button` in `list`; `choose` runs on a release that kept the
/// finger. Returns true (the touch goes no further).
bool onListButtonTouch(engine::Input& input, const engine::TouchEvent& event,
                       const std::shared_ptr<engine::DisplayObject>& button,
                       const engine::widgets::ScrollViewPtr& list, const std::function<void()>& choose);

}  // namespace app::song1
