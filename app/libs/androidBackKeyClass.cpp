#include "app/libs/androidBackKeyClass.hpp"

namespace app {

void androidBackKeyClass::start() {
  if (isStarted()) return;
  subscription_ = input_.addKeyListener([this](const engine::KeyEvent& event) { return onKeyEvent(event); });
}

bool androidBackKeyClass::onKeyEvent(const engine::KeyEvent& event) {
  if (event.keyName != "back" || event.phase != engine::KeyPhase::up) return false;
  if (holding_) {
    heldPress_ = true;
    return true;
  }
  // A copy: the action may replace itself (the menu's action opens the overlay, which sets its own).
  auto action = callback_;
  if (action) action();
  return true;
}

}  // namespace app
