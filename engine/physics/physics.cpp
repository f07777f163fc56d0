/*
 * Pairs display objects with bodies and carries positions both ways. addBody records a pair; each
 * update drops dead pairs, pushes the app's placements into the bodies, steps the world and writes
 * the results back. The written values in a pair tell the directions apart: an object that differs
 * from them was placed by the app. The point matched is the centre of the object's box, because x
 * and y give its anchor, which may lie elsewhere.
 */
#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/display/shapes.hpp"

namespace engine::physics {
namespace {

// The centre of the object's box in its own (unscaled, unrotated) coordinates: zero for centred
// anchors, elsewhere the offset from the anchor point.
Point boxCentre(const DisplayObject& object) {
  const Bounds box = object.localBounds();
  return {(box.xMin + box.xMax) / 2.0f, (box.yMin + box.yMax) / 2.0f};
}

Vec2 centreInParent(const DisplayObject& object) {
  const Point c = object.localTransform().apply(boxCentre(object));
  return {c.x, c.y};
}

}  // namespace

Physics::Physics(FrameListeners& frames)
    : frameSubscription_(frames.add([this](const FrameEvent& event) { update(event.dt); })) {}

Physics::~Physics() {
  // The frame callback holds a bare this, so it is ended before the members are torn down.
  frameSubscription_.remove();
}

Physics::Binding* Physics::find(const DisplayObject& object) {
  // Objects are matched by address. The pointer returned points into the vector, so it must not be
  // kept across addBody, removeBody or update.
  auto found =
      std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.key == &object; });
  return found == bindings_.end() ? nullptr : &*found;
}

std::shared_ptr<Body> Physics::addBody(const std::shared_ptr<DisplayObject>& object,
                                       const ObjectBodyOptions& options) {
  if (!object) return nullptr;
  removeBody(*object);
  BodyOptions body{.type = options.type,
                   .position = centreInParent(*object),
                   .rotation = object->rotation,
                   .material = options.material,
                   .isSensor = options.isSensor,
                   .isActive = options.isActive};
  if (options.shape) {
    body.shape = *options.shape;
  } else if (const auto* circle = dynamic_cast<const Circle*>(object.get())) {
    // A mirrored object has a negative scale, hence the abs: radius 20 at xScale -2 gives 40. A
    // shape passed in the options is taken as given, without the object's scale.
    body.shape = CircleShape{circle->radius * std::abs(object->xScale)};
  } else {
    body.shape =
        BoxShape{object->width() * std::abs(object->xScale), object->height() * std::abs(object->yScale)};
  }
  Binding binding{.object = object, .key = object.get(), .body = world_.createBody(body)};
  binding.writtenX = object->x;
  binding.writtenY = object->y;
  binding.writtenRotation = object->rotation;
  bindings_.push_back(std::move(binding));
  return bindings_.back().body;
}

std::shared_ptr<Body> Physics::bodyOf(const DisplayObject& object) {
  Binding* binding = find(object);
  if (!binding) return nullptr;
  follow(*binding);
  return binding->body;
}

void Physics::removeBody(const DisplayObject& object) {
  auto found =
      std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.key == &object; });
  if (found == bindings_.end()) return;
  found->body->remove();
  bindings_.erase(found);
}

void Physics::follow(Binding& binding) {
  auto object = binding.object.lock();
  if (!object) return;
  // Exact comparison is right here, as the stored values are plain copies. Returning early also
  // matters because setTransform wakes the body, and a body woken every frame could never sleep.
  if (object->x == binding.writtenX && object->y == binding.writtenY &&
      object->rotation == binding.writtenRotation) {
    return;
  }
  binding.body->setTransform(centreInParent(*object), object->rotation);
  binding.writtenX = object->x;
  binding.writtenY = object->y;
  binding.writtenRotation = object->rotation;
}

std::shared_ptr<PivotJoint> Physics::newPivotJoint(const DisplayObject& first, const DisplayObject& second,
                                                   float x, float y) {
  Binding* a = find(first);
  Binding* b = find(second);
  if (!a || !b) return nullptr;
  // Joints are made where the objects stand now, even when the app placed them this very frame.
  follow(*a);
  follow(*b);
  return world_.createPivotJoint(*a->body, *b->body, {x, y});
}

std::shared_ptr<DragJoint> Physics::newDragJoint(const DisplayObject& object, float x, float y,
                                                 const DragJointOptions& options) {
  Binding* binding = find(object);
  if (!binding) return nullptr;
  follow(*binding);
  return world_.createDragJoint(*binding->body, {x, y}, options);
}

void Physics::writeBack(Binding& binding, DisplayObject& object) {
  const Vec2 centre = binding.body->position();
  const float rotation = binding.body->rotation();
  // Place the object so that its box centre lands on the body's centre.
  const Point offset =
      Affine::placement(0, 0, rotation, object.xScale, object.yScale).apply(boxCentre(object));
  object.x = centre.x - offset.x;
  object.y = centre.y - offset.y;
  object.rotation = rotation;
  binding.writtenX = object.x;
  binding.writtenY = object.y;
  binding.writtenRotation = object.rotation;
}

void Physics::update(double dtMs) {
  // Bodies of vanished objects go; objects placed by the app take their bodies along.
  std::erase_if(bindings_, [](Binding& b) {
    // A pair ends when either side is gone: the object destroyed, or the body removed through its
    // own handle. In the second case the remove below does nothing.
    if (!b.object.expired() && b.body->isLive()) return false;
    b.body->remove();
    return true;
  });
  for (Binding& b : bindings_) follow(b);
  world_.step(dtMs);
  for (Binding& b : bindings_) {
    // Kinematic bodies are written back too. The lock is used unchecked because pairs with expired
    // objects were erased above.
    if (b.body->type() == BodyType::Static || !b.body->isActive()) continue;
    writeBack(b, *b.object.lock());
  }
}

}  // namespace engine::physics
