#pragma once
// The physics world: a thin layer over Box2D in content units.
// Positions and sizes are content units (30 per metre, y pointing down), angles degrees
// clockwise, velocities units per second and degrees per second. Gravity, impulses and masses
// stay in the solver's own units (metres, kilograms, seconds), so values tuned at 30 units per
// metre keep their meaning. Everything runs on the event thread.

#include <memory>
#include <variant>

namespace engine::physics {

/// Content units per metre of the solver.
inline constexpr float kUnitsPerMetre = 30.0f;

/// A point or a vector; the unit depends on where it is used.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

/// How a body moves: static bodies never move, dynamic ones react to forces and joints.
enum class BodyType { Static, Kinematic, Dynamic };

/// Surface of a body; the defaults are the engine's default material.
struct Material {
  float density = 1.0f;   ///< kilograms per square metre
  float friction = 0.3f;  ///< 0 (ice) to 1
  float bounce = 0.2f;    ///< restitution, 0 (none) to 1
};

/// A rectangle of the given size, centred on the body, in content units.
struct BoxShape {
  float width = 1.0f;
  float height = 1.0f;
};

/// A circle of the given radius, centred on the body, in content units.
struct CircleShape {
  float radius = 1.0f;
};

/// Everything a new body needs; the defaults make an active dynamic solid unit box.
struct BodyOptions {
  BodyType type = BodyType::Dynamic;
  Vec2 position{};        ///< centre, content units
  float rotation = 0.0f;  ///< degrees clockwise
  std::variant<BoxShape, CircleShape> shape = BoxShape{};
  Material material{};
  bool isSensor = false;  ///< a sensor collides with nothing
  bool isActive = true;   ///< an inactive body takes no part in the simulation
};

/// Pull of a drag joint; the defaults follow a finger firmly without jitter.
struct DragJointOptions {
  float maxForcePerKilogram = 1000.0f;  ///< newtons per kilogram of the dragged body
  float frequencyHertz = 5.0f;          ///< spring stiffness as an oscillation frequency
  float dampingRatio = 0.7f;            ///< 0 (springy) to 1 (critically damped)
};

namespace detail {
struct WorldCore;
}

/// A body of a world. Handed out as std::shared_ptr; the world keeps the body until it is
/// removed or the world ends, after which every call is a no-op and isLive() is false.
class Body {
 public:
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;
  ~Body();

  /// False once the body was removed or its world ended.
  bool isLive() const;
  /// Removes the body and every joint on it from the world; later calls do nothing.
  void remove();

  BodyType type() const;
  /// Centre in content units.
  Vec2 position() const;
  /// Angle in degrees clockwise.
  float rotation() const;
  /// Moves the body at once (teleport), content units and degrees.
  void setTransform(Vec2 position, float rotationDegrees);

  /// Linear velocity in content units per second.
  Vec2 linearVelocity() const;
  void setLinearVelocity(Vec2 unitsPerSecond);
  /// Angular velocity in degrees per second, clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  /// Applies an impulse in newton-seconds at a point given in content units; wakes the body.
  void applyLinearImpulse(Vec2 impulse, Vec2 point);

  /// Inactive bodies keep their state but do not move, collide or hold joints.
  bool isActive() const;
  void setActive(bool active);
  /// Sensors detect overlaps but collide with nothing.
  bool isSensor() const;
  void setSensor(bool sensor);
  /// Mass in kilograms (0 for static bodies).
  float mass() const;

 private:
  friend struct detail::WorldCore;
  friend class World;
  Body() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// A joint between bodies. Handed out as std::shared_ptr; removing either body removes it.
class Joint {
 public:
  Joint(const Joint&) = delete;
  Joint& operator=(const Joint&) = delete;
  virtual ~Joint();

  /// False once removed, or once one of its bodies went.
  bool isLive() const;
  /// Removes the joint; later calls do nothing.
  void remove();

 protected:
  Joint() = default;

 private:
  friend struct detail::WorldCore;
  friend class World;
  struct Impl;
  std::unique_ptr<Impl> impl_;

 protected:
  Impl* impl() const { return impl_.get(); }
};

/// Two bodies pinned together at one point, free to turn about it.
class PivotJoint final : public Joint {
 public:
  /// The pivot in content units, where the joint currently holds the second body.
  Vec2 anchor() const;

 private:
  friend class World;
  PivotJoint() = default;
};

/// A spring pulling one point of a body towards a target that can move (a finger).
class DragJoint final : public Joint {
 public:
  /// Moves the target, content units; wakes the body.
  void setTarget(Vec2 target);
  /// The target in content units.
  Vec2 target() const;

 private:
  friend class World;
  DragJoint() = default;
};

/// A physics world. It starts paused: start() lets step() advance it.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// Lets step() advance the simulation.
  void start();
  /// Freezes the simulation; bodies keep their velocities for the next start().
  void pause();
  bool isRunning() const;

  /// Gravity in metres per second squared, y pointing down (0, 9.8 is earth).
  void setGravity(Vec2 metresPerSecondSquared);
  Vec2 gravity() const;

  /// Makes a body; the world owns it until it is removed.
  std::shared_ptr<Body> createBody(const BodyOptions& options);
  /// Pins `second` to `first` at `anchor` (content units, where both bodies are now).
  /// Returns an empty pointer when either body is not live in this world.
  std::shared_ptr<PivotJoint> createPivotJoint(Body& first, Body& second, Vec2 anchor);
  /// Pulls `body` at the point `target` (content units, on the body now) towards the target.
  /// Returns an empty pointer when the body is not live in this world or is not dynamic.
  std::shared_ptr<DragJoint> createDragJoint(Body& body, Vec2 target, const DragJointOptions& options = {});

  /// Advances by `ms` milliseconds in fixed steps of 1/60 s (the remainder carries over);
  /// does nothing while paused.
  void step(double ms);

  /// Bodies and joints now in the world.
  int bodyCount() const;
  int jointCount() const;

 private:
  std::shared_ptr<detail::WorldCore> core_;
};

}  // namespace engine::physics
