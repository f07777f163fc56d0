#pragma once
// The menu's four song signs: sprites of frames "1" … "4" of the menu sheet with dynamic sensor
// bodies, each hanging from a small static support by a pivot joint. Dragging a sign pulls it
// about its pivot through a drag joint per finger; a touch shorter than 250 ms is a tap and
// selects the sign. Event thread only.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/input/events.hpp"
#include "engine/physics/physics.hpp"

namespace app {

class AppContext;

class menuSigns {
 public:
  static constexpr int signCount = 4;
  /// A touch shorter than this (ms) is a tap.
  static constexpr double tapMs = 250;
  /// The horizontal impulses a hung sign gets one of at random (N·s, before swingBoost).
  static constexpr std::array<float, 6> impulses{2, -2, 1, -1, 1.5f, -1.5f};
  /// The signs weigh about 130 kg at the solver's scale, so the listed impulses alone would move
  /// them by a tenth of a degree; this factor turns them into a gentle visible sway of 2–4°.
  static constexpr float swingBoost = 60;
  /// The support sits this far below the sign's top edge (units), radius 5.
  static constexpr float supportDrop = 12, supportRadius = 5;

  /// One sign with its hanging and touch state.
  struct Sign {
    engine::SpritePtr sprite;
    engine::CirclePtr support;                           ///< made on the first hang
    std::shared_ptr<engine::physics::PivotJoint> joint;  ///< null while it falls
    std::map<engine::TouchId, std::shared_ptr<engine::physics::DragJoint>> touchJoint;
    int numTouches = 0;
    bool isFocus = false;
    double touchBegan = 0;  ///< ms of the last "began"
    engine::Subscription touchListener;
  };

  /// Signs go into `view` (every body shares that parent) of the menu's `physics`.
  menuSigns(AppContext& context, engine::physics::Physics& physics, engine::GroupPtr view);

  /// Makes the four sprites with their bodies (not yet in the view: the caller inserts them).
  void load();
  /// Puts every sign at its home point (quarter points of the content area) and hangs every sign
  /// without a joint again: rotation and velocities 0, a pivot at its support, a random impulse.
  void placeSigns();
  /// Removes every sign's pivot joint.
  void removeJoints();
  /// Removes the pivots of every sign but `keep` (0-based): they fall away.
  void dropAllBut(int keep);
  /// Makes the eight bodies (signs and supports) active or inactive.
  void setBodiesActive(bool active);

  /// Adds the touch listener to the four signs; a tap calls `onSelect` with the sign's index
  /// (0-based). Touches are ignored while `isBlocked` says so.
  void addTouchListeners(std::function<void(int)> onSelect, std::function<bool()> isBlocked);
  /// Removes it (and lets go of any drag in progress).
  void removeTouchListeners();
  bool hasTouchListeners() const;

  /// The home point of sign `index` (0-based), content units.
  engine::Point homePoint(int index) const;

  std::array<Sign, signCount> signs;

 private:
  bool onSignTouch(int index, const engine::TouchEvent& event);
  void releaseDrags(Sign& sign);

  AppContext& context_;
  engine::physics::Physics& physics_;
  engine::GroupPtr view_;
  std::function<void(int)> onSelect_;
  std::function<bool()> isBlocked_;
};

}  // namespace app
