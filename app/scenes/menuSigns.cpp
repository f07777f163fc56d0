/*
 * Hangs four picture signs on pivots, lets fingers pull them about, and reports a short touch as a
 * choice. The sprites from load must be inserted in the view before placeSigns gives them bodies,
 * supports and pivots. Cutting a pivot lets a sign fall, and the next placeSigns hangs it again.
 * Each sign's record carries its pivot, its drag joints and its touch counters, which the touch
 * handler and the clean-up code both change.
 */
#include "app/scenes/menuSigns.hpp"

#include <string>

#include "app/context.hpp"

namespace app {

using engine::TouchEvent;
using engine::TouchPhase;

menuSigns::menuSigns(AppContext& context, engine::physics::Physics& physics, engine::GroupPtr view)
    : context_(context), physics_(physics), view_(std::move(view)) {}

// Even indices go to the left quarter line and odd ones to the right; the first two are in the top
// row. Index 2 therefore lands at a quarter of the width and three quarters of the height.
engine::Point menuSigns::homePoint(int index) const {
  const auto& g = context_.globals;
  const float x = (index % 2 == 0) ? g.screenW * 0.25f : g.screenW * 0.75f;
  const float y = (index < 2) ? g.screenH * 0.25f : g.screenH * 0.75f;
  return {x, y};
}

// Makes and positions the sprites only; placeSigns adds their bodies later. Frame names and sprite
// names count from 1, so index 0 uses frame "1".
void menuSigns::load() {
  auto& g = context_.globals;
  for (int i = 0; i < signCount; ++i) {
    Sign& sign = signs[static_cast<std::size_t>(i)];
    sign.sprite = engine::Sprite::create(g.menuSheet.sheet(), g.menuSheet.frame(std::to_string(i + 1)));
    sign.sprite->name = "sign" + std::to_string(i + 1);
    auto home = homePoint(i);
    sign.sprite->x = home.x;
    sign.sprite->y = home.y;
  }
}

// Can be called again: bodies, supports and live pivots that already exist are kept, and only what
// is absent is made. Positions come first because each support is placed from its sprite's y.
void menuSigns::placeSigns() {
  for (int i = 0; i < signCount; ++i) {
    Sign& sign = signs[static_cast<std::size_t>(i)];
    if (!sign.sprite) continue;
    auto home = homePoint(i);
    sign.sprite->x = home.x;
    sign.sprite->y = home.y;
    // The body is made here, once the sprite is in the view whose coordinates it lives in.
    if (!physics_.bodyOf(*sign.sprite))
      physics_.addBody(sign.sprite, {.type = engine::physics::BodyType::Dynamic, .isSensor = true});
  }
  for (int i = 0; i < signCount; ++i) {
    Sign& sign = signs[static_cast<std::size_t>(i)];
    if (!sign.sprite || sign.support) continue;
    sign.support = engine::Circle::create(supportRadius);
    sign.support->name = "support" + std::to_string(i + 1);
    sign.support->isVisible = false;
    sign.support->x = sign.sprite->x;
    // For a sign 200 units tall this is 88 units above its centre: half the height less the drop
    // of 12.
    sign.support->y = sign.sprite->y - sign.sprite->height() / 2 + supportDrop;
    view_->insert(sign.support);
    physics_.addBody(sign.support, {.type = engine::physics::BodyType::Static});
  }
  for (Sign& sign : signs) {
    // A sign that still hangs keeps its motion and gets no second pivot or new push.
    if (!sign.sprite || (sign.joint && sign.joint->isLive())) continue;
    // A sign that fell still has its angle and speed, so these are cleared before the new pivot is
    // made.
    sign.sprite->rotation = 0;
    auto body = physics_.bodyOf(*sign.sprite);
    if (!body) continue;
    body->setLinearVelocity({0, 0});
    body->setAngularVelocity(0);
    sign.joint = physics_.newPivotJoint(*sign.support, *sign.sprite, sign.support->x, sign.support->y);
    // The draw counts from 1 and the array from 0: a draw of 1 picks 2, a draw of 6 picks -1.5.
    const float impulse =
        impulses[static_cast<std::size_t>(context_.globals.random(1, static_cast<int>(impulses.size())) - 1)];
    // Pushing at the sprite's centre, below the pivot, turns the sign about it. A pick of -1.5
    // becomes -90 after the boost.
    body->applyLinearImpulse({impulse * swingBoost, 0}, {sign.sprite->x, sign.sprite->y});
  }
}

void menuSigns::removeJoints() {
  for (Sign& sign : signs) {
    if (sign.joint) sign.joint->remove();
    sign.joint.reset();
  }
}

// A `keep` that matches no index, such as -1, drops all four.
void menuSigns::dropAllBut(int keep) {
  for (int i = 0; i < signCount; ++i) {
    if (i == keep) continue;
    Sign& sign = signs[static_cast<std::size_t>(i)];
    if (sign.joint) sign.joint->remove();
    sign.joint.reset();
  }
}

void menuSigns::setBodiesActive(bool active) {
  for (Sign& sign : signs) {
    if (sign.sprite)
      if (auto body = physics_.bodyOf(*sign.sprite)) body->setActive(active);
    if (sign.support)
      if (auto body = physics_.bodyOf(*sign.support)) body->setActive(active);
  }
}

// The callbacks are replaced on each call, even where a listener is already active; listeners read
// them at touch time, so the newest pair applies.
void menuSigns::addTouchListeners(std::function<void(int)> onSelect, std::function<bool()> isBlocked) {
  onSelect_ = std::move(onSelect);
  isBlocked_ = std::move(isBlocked);
  for (int i = 0; i < signCount; ++i) {
    Sign& sign = signs[static_cast<std::size_t>(i)];
    if (!sign.sprite || sign.touchListener.isActive()) continue;
    sign.touchListener = context_.runtime.input().addTouchListener(
        sign.sprite, [this, i](const TouchEvent& event) { return onSignTouch(i, event); });
  }
}

void menuSigns::removeTouchListeners() {
  for (Sign& sign : signs) {
    // Once the listener is gone no "ended" will arrive to clean up, so drags in progress are
    // released here.
    sign.touchListener.remove();
    releaseDrags(sign);
  }
}

bool menuSigns::hasTouchListeners() const {
  for (const Sign& sign : signs)
    if (sign.touchListener.isActive()) return true;
  return false;
}

void menuSigns::releaseDrags(Sign& sign) {
  auto& input = context_.runtime.input();
  for (auto& [id, joint] : sign.touchJoint) {
    if (joint) joint->remove();
    // Focus is given up only if this sign still holds it, so another object's hold on the same
    // finger is left alone.
    if (input.focusOf(id) == sign.sprite) input.setFocus(nullptr, id);
  }
  sign.touchJoint.clear();
  sign.numTouches = 0;
  sign.isFocus = false;
}

bool menuSigns::onSignTouch(int index, const TouchEvent& event) {
  if (isBlocked_ && isBlocked_()) return false;
  Sign& sign = signs[static_cast<std::size_t>(index)];
  auto& input = context_.runtime.input();
  // Joints work in the view's coordinates (the view slides during transitions).
  const engine::Point local = view_->contentToLocal(event.x, event.y);
  switch (event.phase) {
    case TouchPhase::began: {
      input.setFocus(sign.sprite, event.id);
      sign.isFocus = true;
      ++sign.numTouches;
      sign.touchBegan = event.time;
      // Indexing the map makes an empty entry for a new finger; a joint left under the same id is
      // removed before it is replaced.
      if (auto old = sign.touchJoint[event.id]) old->remove();
      sign.touchJoint[event.id] = physics_.newDragJoint(*sign.sprite, local.x, local.y);
      break;
    }
    case TouchPhase::moved:
      if (!sign.isFocus) break;
      // The lookup by touch id lets each finger move only its own joint.
      if (auto it = sign.touchJoint.find(event.id); it != sign.touchJoint.end() && it->second)
        it->second->setTarget({local.x, local.y});
      break;
    case TouchPhase::ended:
    case TouchPhase::cancelled: {
      if (!sign.isFocus) break;
      input.setFocus(nullptr, event.id);
      sign.numTouches = std::max(0, sign.numTouches - 1);
      // The sign stays focused until its last finger lifts, so lifting one of two leaves the other
      // dragging.
      if (sign.numTouches == 0) sign.isFocus = false;
      if (auto it = sign.touchJoint.find(event.id); it != sign.touchJoint.end()) {
        if (it->second) it->second->remove();
        sign.touchJoint.erase(it);
      }
      // Only time decides, not distance: 249 ms selects, 250 ms does not. The callback comes last,
      // when this finger's joint and focus are gone, so it may remove the listeners and clear the
      // touch map.
      if (event.time - sign.touchBegan < tapMs && onSelect_) onSelect_(index);
      break;
    }
  }
  return true;
}

}  // namespace app
