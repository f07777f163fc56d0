/*
 * Builds the hand from four scaled pictures and plays its three sequences. Each sequence queues
 * all its steps at once, as tweens with delays counted from the call, so changing one duration
 * means shifting the delays after it and keeping step with the box's own moves. The group's y
 * carries the whole hand, 0 being its lowest place, while the fingers only turn.
 */
#include "app/song4/song4Handle.hpp"

#include "engine/runtime/runtime.hpp"

namespace app::song4 {

namespace {

// Width and height are scaled by artScale but up is not: the arm is 600 × 0.556640625, about 334
// units tall, and its lower end sits 502 units above the bottom edge.
struct handPart {
  const char* frame;
  float width, height;    // art units
  float anchorX, anchorY;
  float up;               // above the bottom edge
};
// In drawing order: arm, joint, right finger, left finger.
constexpr handPart armPart{"hand-top", 48, 600, 0.5f, 1.0f, 502};
constexpr handPart jointPart{"hand-mid", 71, 71, 0.5f, 0.5f, 492};
// The anchor is the pivot. At 0.22 of the width here and 0.75 for the left finger, each finger
// turns about a point near its inner side.
constexpr handPart rightPart{"hand-right", 175, 137, 0.22f, 0.5f, 461};
constexpr handPart leftPart{"hand-left", 166, 146, 0.75f, 0.4f, 468};
constexpr float armDx = -8;

engine::RectPtr makePart(const engine::NamedSheet& sheet, const handPart& part, float x, float bottomY) {
  auto rect = engine::Rect::create(part.width * song4Handle::artScale, part.height * song4Handle::artScale);
  rect->setFillFrame(sheet.sheet(), sheet.frame(part.frame));
  rect->anchorX = part.anchorX;
  rect->anchorY = part.anchorY;
  rect->x = x;
  rect->y = bottomY - part.up;
  return rect;
}

}  // namespace

std::shared_ptr<song4Handle> song4Handle::create(engine::Runtime& runtime, const engine::NamedSheet& sceneSheet,
                                                 handScene scene) {
  auto hand = std::make_shared<song4Handle>(runtime, scene);
  // The parts share one x, so sideways only their anchors set them apart.
  const float x = scene.halfW + armDx;
  hand->arm = hand->add(makePart(sceneSheet, armPart, x, scene.bottomY));
  hand->joint = hand->add(makePart(sceneSheet, jointPart, x, scene.bottomY));
  hand->rightFinger = hand->add(makePart(sceneSheet, rightPart, x, scene.bottomY));
  hand->leftFinger = hand->add(makePart(sceneSheet, leftPart, x, scene.bottomY));
  hand->y = startY;
  return hand;
}

song4Handle::song4Handle(engine::Runtime& runtime, handScene scene)
    : scene_(std::move(scene)), motions_(runtime.tweens()) {}

// Needs a shared_ptr owner, so it cannot be used in the constructor.
std::weak_ptr<song4Handle> song4Handle::weakSelf() {
  return std::static_pointer_cast<song4Handle>(shared_from_this());
}

void song4Handle::setFingers(fingerPose pose) {
  leftFinger->rotation = pose.left;
  rightFinger->rotation = pose.right;
}

void song4Handle::turnFingers(fingerPose pose, double time, double delay) {
  motions_.to(leftFinger, {{"rotation", pose.left}}, {.time = time, .delay = delay});
  motions_.to(rightFinger, {{"rotation", pose.right}}, {.time = time, .delay = delay});
}

void song4Handle::moveTo(float y, double time, double delay, std::function<void()> onStart,
                         std::function<void()> onComplete) {
  auto weak = weakSelf();
  // Lets the sequences pass callbacks that capture a bare this: the wrapper holds the hand during
  // the call and skips the call once the hand is gone or destroyed. An empty function stays empty.
  auto guarded = [weak](std::function<void()> fn) -> std::function<void()> {
    if (!fn) return {};
    return [weak, fn = std::move(fn)] {
      if (auto hand = weak.lock(); hand && hand->isLive) fn();
    };
  };
  motions_.to(shared_from_this(), {{"y", y}},
              {.time = time, .delay = delay, .onStart = guarded(std::move(onStart)),
               .onComplete = guarded(std::move(onComplete))});
}

void song4Handle::askForIcons() {
  if (!isLive || scene_.scene.expired() || !scene_.loadIcons) return;
  scene_.loadIcons();
}

void song4Handle::emptyBoxDown() {
  if (!isLive) return;
  // Up is negative: with a height of 640 the hand stops at -160.
  const float quarterUp = -scene_.physicalHeight / 4;
  setFingers(gripPose);
  moveTo(0, 1500, 0);
  turnFingers(releasePose, 1000, 1500);
  moveTo(quarterUp, 1000, 2500, {}, [this] { askForIcons(); });
  // Runs in the second half of the rise, so the claw is shut at 3500 ms, when the icons are asked
  // for.
  turnFingers(closedPose, 500, 3000);
}

void song4Handle::closeLid() {
  if (!isLive) return;
  const float quarterUp = -scene_.physicalHeight / 4;
  turnFingers(widePose, 500, 0);
  moveTo(startY, 500, 750);
  // The fingers jump to the grip at 1250 ms, while the hand is still up at startY, so the jump is
  // not seen.
  moveTo(0, 1500, 1250, [this] { setFingers(gripPose); });
  turnFingers(openPose, 1000, 2750);
  moveTo(quarterUp, 1000, 3750, {}, [this] { askForIcons(); });
}

void song4Handle::liftUpGift() {
  if (!isLive) return;
  moveTo(0, 750, 0);
  // Closed at 750 + 250 = 1000 ms, the moment both the hand and the box's gift start to rise.
  turnFingers(gripPose, 250, 750);
  moveTo(startY, 2000, 1000);
}

void song4Handle::destroy() {
  if (!isLive) return;
  // Cleared first, so a guarded callback that still comes does nothing.
  isLive = false;
  motions_.cancelAll();
  removeSelf();
}

}  // namespace app::song4
