/*
 * Wraps a Box2D world behind handles in content units and degrees, converting to metres and
 * radians at each call. The WorldCore owns the b2World and holds a strong reference to each body
 * and joint handle; the handles point back to it weakly. A handle therefore outlives its Box2D
 * object harmlessly: once that is destroyed, or the core is gone, isLive is false, getters return
 * zero values and setters do nothing. Destruction goes through the core, which keeps its lists and
 * the handles' raw pointers in step with Box2D.
 */
#include "engine/physics/world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::physics {
namespace {

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// The smallest side (and diameter) a body is given, in content units. Box2D asserts that a
// polygon's area is above FLT_EPSILON square metres and that positions and angles are numbers;
// its assertions end the program, so sizes from an object without a picture (0 × 0) or with a
// zero scale are raised to this before Box2D sees them.
constexpr float kSmallestSide = 1.0f;

// `value` when it is a size Box2D takes, else kSmallestSide; notes what was wrong in `problems`.
float safeSide(float value, const char* what, std::string& problems) {
  // A NaN, infinite, negative or too small value fails this test. A box of 0 × 50 becomes 1 × 50
  // and adds "width 0.000000" to the problems.
  if (std::isfinite(value) && value >= kSmallestSide) return value;
  problems += std::string(problems.empty() ? "" : ", ") + what + " " + std::to_string(value);
  return kSmallestSide;
}
float safeNumber(float value, const char* what, std::string& problems) {
  if (std::isfinite(value)) return value;
  problems += std::string(problems.empty() ? "" : ", ") + what + " " + std::to_string(value);
  return 0.0f;
}
// One solver step per display frame at 60 fps keeps the motion identical whatever the caller's
// frame lengths are; more steps per call than this are dropped rather than piled up.
constexpr double kStepMs = 1000.0 / 60.0;
// Fifteen steps cover 250 ms of simulated time in one call.
constexpr int kMaxStepsPerCall = 15;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 toMetres(Vec2 units) {
  return {units.x / kUnitsPerMetre, units.y / kUnitsPerMetre};
}
Vec2 toUnits(const b2Vec2& metres) {
  return {metres.x * kUnitsPerMetre, metres.y * kUnitsPerMetre};
}

b2BodyType toBox2d(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      return b2_dynamicBody;
  }
  // Reached only by a value outside the enumeration, which the switch does not catch.
  return b2_dynamicBody;
}

}  // namespace

struct Body::Impl {
  // Weak, so a handle kept by the app does not keep the whole world alive.
  std::weak_ptr<detail::WorldCore> core;
  b2Body* body = nullptr;
  BodyType type = BodyType::Dynamic;
};

struct Joint::Impl {
  std::weak_ptr<detail::WorldCore> core;
  b2Joint* joint = nullptr;
};

namespace detail {

struct WorldCore : b2DestructionListener {
  b2World world{b2Vec2(0.0f, 9.8f)};
  b2Body* ground = nullptr;  // the fixed end of every drag joint
  // Strong references: Box2D's user data holds the bare addresses of the handles, so these must
  // live as long as the Box2D objects do, even when the caller drops its own.
  std::vector<std::shared_ptr<Body>> bodies;
  std::vector<std::shared_ptr<Joint>> joints;
  bool running = false;
  double pendingMs = 0.0;

  WorldCore() {
    world.SetDestructionListener(this);
    // A default definition is a static body at the origin. It has no handle and is not in bodies,
    // so bodyCount leaves it out.
    b2BodyDef def;
    ground = world.CreateBody(&def);
  }

  ~WorldCore() override {
    // This body runs before the b2World member is destroyed, so handles still held outside lose
    // their pointers before these would dangle.
    for (auto& joint : joints) joint->impl_->joint = nullptr;
    for (auto& body : bodies) body->impl_->body = nullptr;
    world.SetDestructionListener(nullptr);
  }

  // Box2D removes the joints of a destroyed body itself; forget our handles to them.
  void SayGoodbye(b2Joint* joint) override {
    auto* handle = reinterpret_cast<Joint*>(joint->GetUserData().pointer);
    if (handle == nullptr) return;
    // Cleared before forgetJoint, which may drop the last reference and destroy the handle.
    handle->impl_->joint = nullptr;
    forgetJoint(handle);
  }
  void SayGoodbye(b2Fixture*) override {}

  void forgetJoint(Joint* handle) {
    auto found =
        std::find_if(joints.begin(), joints.end(), [handle](const auto& j) { return j.get() == handle; });
    if (found == joints.end()) return;
    auto keepAlive = std::move(*found);  // the caller may be the joint itself
    joints.erase(found);
  }

  void destroyJoint(Joint* handle) {
    b2Joint* joint = handle->impl_->joint;
    if (joint == nullptr) return;
    handle->impl_->joint = nullptr;
    // Box2D calls SayGoodbye only for joints that go with a body, so the list entry has to be
    // removed by hand afterwards.
    world.DestroyJoint(joint);  // no goodbye for joints destroyed on purpose
    forgetJoint(handle);
  }

  void destroyBody(Body* handle) {
    b2Body* body = handle->impl_->body;
    if (body == nullptr) return;
    // Keeps the handle alive to the end of the function; without it, erasing the list entry could
    // destroy the handle before its pointer is cleared below.
    std::shared_ptr<Body> holder;  // the caller may be the body itself
    auto found =
        std::find_if(bodies.begin(), bodies.end(), [handle](const auto& b) { return b.get() == handle; });
    if (found != bodies.end()) {
      holder = std::move(*found);
      bodies.erase(found);
    }
    // This calls SayGoodbye for each attached joint, which edits joints but not bodies.
    world.DestroyBody(body);  // says goodbye to its joints first
    handle->impl_->body = nullptr;
  }
};

}  // namespace detail

// ---- Body ----

Body::~Body() = default;

bool Body::isLive() const {
  return impl_->body != nullptr && !impl_->core.expired();
}

void Body::remove() {
  // The locked pointer keeps the core alive until the destruction is finished.
  if (auto core = impl_->core.lock()) core->destroyBody(this);
}

BodyType Body::type() const {
  return impl_->type;
}

Vec2 Body::position() const {
  if (!isLive()) return {};
  // The body's origin is also the centre of its shape, since createBody adds boxes and circles
  // around the origin.
  return toUnits(impl_->body->GetPosition());
}

float Body::rotation() const {
  if (!isLive()) return 0.0f;
  return impl_->body->GetAngle() * kDegreesPerRadian;
}

void Body::setTransform(Vec2 position, float rotationDegrees) {
  if (!isLive()) return;
  impl_->body->SetTransform(toMetres(position), rotationDegrees / kDegreesPerRadian);
  // Moving a body does not wake it in Box2D; left asleep, it would hang at its new place without
  // falling.
  impl_->body->SetAwake(true);
}

Vec2 Body::linearVelocity() const {
  if (!isLive()) return {};
  return toUnits(impl_->body->GetLinearVelocity());
}

void Body::setLinearVelocity(Vec2 unitsPerSecond) {
  if (isLive()) impl_->body->SetLinearVelocity(toMetres(unitsPerSecond));
}

float Body::angularVelocity() const {
  if (!isLive()) return 0.0f;
  return impl_->body->GetAngularVelocity() * kDegreesPerRadian;
}

void Body::setAngularVelocity(float degreesPerSecond) {
  if (isLive()) impl_->body->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
}

void Body::applyLinearImpulse(Vec2 impulse, Vec2 point) {
  // The impulse goes through unconverted, in newton seconds, while the point is converted from
  // content units.
  if (isLive()) impl_->body->ApplyLinearImpulse(b2Vec2(impulse.x, impulse.y), toMetres(point), true);
}

bool Body::isActive() const {
  return isLive() && impl_->body->IsEnabled();
}

void Body::setActive(bool active) {
  if (isLive()) impl_->body->SetEnabled(active);
}

bool Body::isSensor() const {
  // The first fixture speaks for the body, as createBody gives it exactly one.
  if (!isLive()) return false;
  const b2Fixture* fixture = impl_->body->GetFixtureList();
  return fixture != nullptr && fixture->IsSensor();
}

void Body::setSensor(bool sensor) {
  if (!isLive()) return;
  for (b2Fixture* f = impl_->body->GetFixtureList(); f != nullptr; f = f->GetNext()) f->SetSensor(sensor);
}

float Body::mass() const {
  return isLive() ? impl_->body->GetMass() : 0.0f;
}

// ---- Joints ----

Joint::~Joint() = default;

bool Joint::isLive() const {
  return impl_->joint != nullptr && !impl_->core.expired();
}

void Joint::remove() {
  if (auto core = impl_->core.lock()) core->destroyJoint(this);
}

Vec2 PivotJoint::anchor() const {
  if (!isLive()) return {};
  return toUnits(impl()->joint->GetAnchorB());
}

void DragJoint::setTarget(Vec2 target) {
  if (!isLive()) return;
  // The cast holds because DragJoint handles are made only in createDragJoint, with a mouse joint
  // behind them. Its body B is the dragged one and body A the fixed ground.
  static_cast<b2MouseJoint*>(impl()->joint)->SetTarget(toMetres(target));
  impl()->joint->GetBodyB()->SetAwake(true);
}

Vec2 DragJoint::target() const {
  if (!isLive()) return {};
  return toUnits(static_cast<b2MouseJoint*>(impl()->joint)->GetTarget());
}

// ---- World ----

World::World() : core_(std::make_shared<detail::WorldCore>()) {}

World::~World() = default;

void World::start() {
  core_->running = true;
}
void World::pause() {
  core_->running = false;
}
bool World::isRunning() const {
  return core_->running;
}

void World::setGravity(Vec2 metresPerSecondSquared) {
  core_->world.SetGravity(b2Vec2(metresPerSecondSquared.x, metresPerSecondSquared.y));
  // A sleeping body is not moved by gravity, so without this a resting body would ignore the new
  // direction until something else touched it.
  for (b2Body* b = core_->world.GetBodyList(); b != nullptr; b = b->GetNext()) b->SetAwake(true);
}

Vec2 World::gravity() const {
  const b2Vec2 g = core_->world.GetGravity();
  return {g.x, g.y};
}

std::shared_ptr<Body> World::createBody(const BodyOptions& options) {
  // Collects every bad value, so one body gives at most one log line.
  std::string problems;
  b2BodyDef def;
  def.type = toBox2d(options.type);
  def.position = toMetres({safeNumber(options.position.x, "x", problems),
                           safeNumber(options.position.y, "y", problems)});
  def.angle = safeNumber(options.rotation, "rotation", problems) / kDegreesPerRadian;
  def.enabled = options.isActive;

  // Both shapes are declared outside the branches because fixture.shape points at one of them
  // until CreateFixture, which makes its own copy.
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef fixture;
  if (const auto* rect = std::get_if<BoxShape>(&options.shape)) {
    // SetAsBox takes half sides, hence the division by two.
    box.SetAsBox(safeSide(rect->width, "width", problems) / 2.0f / kUnitsPerMetre,
                 safeSide(rect->height, "height", problems) / 2.0f / kUnitsPerMetre);
    fixture.shape = &box;
  } else {
    const float radius = std::get<CircleShape>(options.shape).radius;
    // The limit applies to the diameter: a radius of 0.3 gives 0.6, is raised to 1 and ends as a
    // radius of 0.5.
    circle.m_radius = safeSide(2 * radius, "diameter", problems) / 2.0f / kUnitsPerMetre;
    fixture.shape = &circle;
  }
  if (!problems.empty())
    log("physics: a body of " + problems + " cannot be simulated; made with the smallest size (" +
        std::to_string(static_cast<int>(kSmallestSide)) + " unit) at a valid place instead");
  fixture.density = options.material.density;
  fixture.friction = options.material.friction;
  fixture.restitution = options.material.bounce;
  fixture.isSensor = options.isSensor;

  // The handle is made before the Box2D body because the definition carries its address as user
  // data.
  std::shared_ptr<Body> handle(new Body());
  handle->impl_ = std::make_unique<Body::Impl>();
  handle->impl_->core = core_;
  handle->impl_->type = options.type;
  def.userData.pointer = reinterpret_cast<uintptr_t>(handle.get());
  handle->impl_->body = core_->world.CreateBody(&def);
  handle->impl_->body->CreateFixture(&fixture);
  core_->bodies.push_back(handle);
  return handle;
}

std::shared_ptr<PivotJoint> World::createPivotJoint(Body& first, Body& second, Vec2 anchor) {
  // Box2D asserts that a joint's two bodies differ, so the same body twice is refused here, as are
  // removed bodies and, below, bodies of another world.
  if (!first.isLive() || !second.isLive() || &first == &second) return {};
  if (first.impl_->core.lock() != core_ || second.impl_->core.lock() != core_) return {};
  b2RevoluteJointDef def;
  // Initialize fixes the anchor relative to both bodies as they stand now, so they must be in
  // place before this call.
  def.Initialize(first.impl_->body, second.impl_->body, toMetres(anchor));
  std::shared_ptr<PivotJoint> handle(new PivotJoint());
  handle->Joint::impl_ = std::make_unique<Joint::Impl>();
  handle->Joint::impl_->core = core_;
  // Cast to Joint first, because SayGoodbye reads the address back as a Joint pointer.
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint*>(handle.get()));
  handle->Joint::impl_->joint = core_->world.CreateJoint(&def);
  core_->joints.push_back(handle);
  return handle;
}

std::shared_ptr<DragJoint> World::createDragJoint(Body& body, Vec2 target, const DragJointOptions& options) {
  if (!body.isLive() || body.impl_->core.lock() != core_) return {};
  // A mouse joint works by force, which static and kinematic bodies do not respond to.
  if (body.type() != BodyType::Dynamic) return {};
  b2MouseJointDef def;
  def.bodyA = core_->ground;
  def.bodyB = body.impl_->body;
  def.target = toMetres(target);
  // Scaled by mass so that heavy and light bodies follow equally well: at 100 per kilogram a 2 kg
  // body may be pulled with 200 N. The mass is read once, here.
  def.maxForce = options.maxForcePerKilogram * body.impl_->body->GetMass();
  b2LinearStiffness(def.stiffness, def.damping, options.frequencyHertz, options.dampingRatio, def.bodyA,
                    def.bodyB);
  std::shared_ptr<DragJoint> handle(new DragJoint());
  handle->Joint::impl_ = std::make_unique<Joint::Impl>();
  handle->Joint::impl_->core = core_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint*>(handle.get()));
  handle->Joint::impl_->joint = core_->world.CreateJoint(&def);
  body.impl_->body->SetAwake(true);
  core_->joints.push_back(handle);
  return handle;
}

void World::step(double ms) {
  // Time passed while paused is not saved up, so resuming does not cause a burst of steps.
  if (!core_->running || ms <= 0.0) return;
  core_->pendingMs += ms;
  int steps = 0;
  // A 40 ms call makes two steps and leaves about 6.7 ms for the next. The small tolerance stops
  // rounding from holding back a step that is due.
  while (core_->pendingMs + 1e-9 >= kStepMs && steps < kMaxStepsPerCall) {
    core_->world.Step(static_cast<float>(kStepMs / 1000.0), kVelocityIterations, kPositionIterations);
    core_->pendingMs -= kStepMs;
    ++steps;
  }
  // After a 1000 ms call 15 steps use 250 ms, and the 750 ms left are cut to one step's worth, so
  // a long stall cannot slow the following frames.
  if (steps == kMaxStepsPerCall) core_->pendingMs = std::min(core_->pendingMs, kStepMs);
}

int World::bodyCount() const {
  return static_cast<int>(core_->bodies.size());
}
int World::jointCount() const {
  return static_cast<int>(core_->joints.size());
}

}  // namespace engine::physics
