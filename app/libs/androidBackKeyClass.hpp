#pragma once
// The back-key handler: one object for the whole run with one replaceable action. Scenes set
// their action with setCallback as they come on screen; nothing ever clears it. The key is
// Escape, Backspace or an Android back key (the engine names them all "back").

#include <functional>
#include <utility>

#include "engine/core/subscription.hpp"
#include "engine/input/input.hpp"

namespace app {

class androidBackKeyClass {
 public:
  /// Listens through `input` once start() is called. `input` outlives the handler.
  explicit androidBackKeyClass(engine::Input& input) : input_(input) {}
  ~androidBackKeyClass() { subscription_.remove(); }
  androidBackKeyClass(const androidBackKeyClass&) = delete;
  androidBackKeyClass& operator=(const androidBackKeyClass&) = delete;

  /// Begins listening to key events, once for the whole run (later calls do nothing).
  void start();
  /// Makes `callback` the action of the following back-key presses, replacing the previous one,
  /// and ends a hold.
  void setCallback(std::function<void()> callback) {
    callback_ = std::move(callback);
    holding_ = false;
  }
  /// Holds the presses from now until the next setCallback, for the scene on its way: none of
  /// them runs the current action. Several presses count as one.
  void holdPresses() {
    holding_ = true;
    heldPress_ = false;
  }
  /// The present action.
  const std::function<void()>& callback() const { return callback_; }
  /// True (once) when a press came while holding; the caller then acts on it for the new action.
  bool takeHeldPress() { return std::exchange(heldPress_, false); }
  /// True once start() has run.
  bool isStarted() const { return subscription_.isActive(); }

  /// The key listener: on "up" of "back" runs the action (if any) and reports handled; every
  /// other key and phase is not handled.
  bool onKeyEvent(const engine::KeyEvent& event);

 private:
  engine::Input& input_;
  std::function<void()> callback_;
  bool holding_ = false, heldPress_ = false;
  engine::Subscription subscription_;
};

}  // namespace app
