#pragma once
// Physics for display objects: a world whose bodies carry display objects along. Each frame the
// binding moves bodies whose objects the app placed anew (x, y, rotation), steps the world, and
// copies every body's position and angle back to its object. Bodies live in the coordinates of
// their objects' parents, so every object with a body should share one parent (a scene's view).

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/display/object.hpp"
#include "engine/physics/world.hpp"
#include "engine/time/frames.hpp"

namespace engine::physics {

/// A body for a display object; its shape defaults to the object's box (a Circle's radius).
struct ObjectBodyOptions {
  BodyType type = BodyType::Dynamic;
  std::optional<std::variant<BoxShape, CircleShape>> shape{};  ///< content units, unscaled box by default
  Material material{};
  bool isSensor = false;
  bool isActive = true;
};

/// The physics of one runtime. Event thread only.
class Physics {
 public:
  /// Steps on every frame of `frames` from now on.
  explicit Physics(FrameListeners& frames);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// The world itself (bodies made there directly carry no display object).
  World& world() { return world_; }
  /// Lets the simulation run with the frames / freezes it (objects can still be placed).
  void start() { world_.start(); }
  void pause() { world_.pause(); }
  bool isRunning() const { return world_.isRunning(); }
  /// Gravity in metres per second squared, y down.
  void setGravity(float x, float y) { world_.setGravity({x, y}); }

  /// Gives `object` a body where it stands now; replaces a body it already has. The body goes
  /// when the object is destroyed or removeBody is called.
  std::shared_ptr<Body> addBody(const std::shared_ptr<DisplayObject>& object,
                                const ObjectBodyOptions& options = {});
  /// The body of an object, or nullptr; first moved to where the app last placed the object.
  std::shared_ptr<Body> bodyOf(const DisplayObject& object);
  /// Removes an object's body (and its joints); nothing when it has none.
  void removeBody(const DisplayObject& object);

  /// Pins `second` to `first` at a point in their parent's coordinates; nullptr without bodies.
  std::shared_ptr<PivotJoint> newPivotJoint(const DisplayObject& first, const DisplayObject& second, float x,
                                            float y);
  /// Pulls `object` at the point (x, y) of their parent's coordinates towards a target that
  /// starts there; nullptr when it has no dynamic body.
  std::shared_ptr<DragJoint> newDragJoint(const DisplayObject& object, float x, float y,
                                          const DragJointOptions& options = {});

  /// One frame of `dtMs`: follow objects placed by the app, step, copy the bodies back. The
  /// frame listener calls it; tests may too.
  void update(double dtMs);

 private:
  struct Binding {
    std::weak_ptr<DisplayObject> object;
    const DisplayObject* key = nullptr;
    std::shared_ptr<Body> body;
    float writtenX = 0, writtenY = 0, writtenRotation = 0;
  };
  Binding* find(const DisplayObject& object);
  static void writeBack(Binding& binding, DisplayObject& object);
  /// Moves the body to where the app placed its object since the body last moved it.
  static void follow(Binding& binding);

  World world_;
  std::vector<Binding> bindings_;
  Subscription frameSubscription_;
};

}  // namespace engine::physics
