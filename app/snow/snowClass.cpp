/*
 * Spawns snow objects on a repeating timer and lets tweens carry each one until it removes itself.
 * startSnowing stores the layers and starts the timer; each tick draws a layer, builds an object
 * there, and starts one tween for the fall and a chain of tweens for the sideways sway. The end of
 * the fall destroys the object, while cleanUp destroys whatever is still in the layers. The timer
 * handle doubles as the running flag, so cleanUp does its work only while that handle is set.
 */
#include "app/snow/snowClass.hpp"

#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/time/easing.hpp"

namespace app {

namespace {

// New objects appear this far above the top edge and leave this far below the bottom edge.
constexpr float edgeMargin = 20;

}  // namespace

void snowObject::destroy() {
  if (!isLive) return;
  // Cleared before anything else, so a repeated call returns early and a sway callback that still
  // runs starts no further tween.
  isLive = false;
  transID.cancel();
  transID2.cancel();
  removeSelf();
}

snowClass::snowClass(snowServices services, snowEdges edges, std::string sheetPath)
    : services_(services), edges_(edges) {
  // On either early return the frame numbers stay empty; objects are then still spawned and moved,
  // but with an empty sprite.
  auto descriptor = engine::loadSheetDescriptor(engine::descriptorPathOf(sheetPath));
  if (!descriptor) {
    engine::log("snow: no descriptor beside " + sheetPath + "; no snow will fall");
    return;
  }
  sheet_ = engine::newImageSheet(sheetPath, descriptor->getSheet());
  if (!sheet_) return;  // the loader logged the missing texture
  dotFrames_[0] = descriptor->getFrameIndex("snow1");
  dotFrames_[1] = descriptor->getFrameIndex("snow2");
  for (int i = 0; i < 19; ++i)
    flakeFrames_[i] = descriptor->getFrameIndex("snowflake" + std::to_string(i + 1));
}

snowClass::~snowClass() {
  // The timer callback holds a raw this, so the timer has to be cancelled before the object goes.
  cleanUp();
}

void snowClass::startSnowing(engine::GroupPtr front, engine::GroupPtr rear, snowOptions options) {
  cleanUp();  // one snowfall at a time: a second start would leave the first timer running
  grpFront_ = std::move(front);
  grpRear_ = std::move(rear);
  // The value becomes one-in-N odds, not a percentage: 100 gives N = 1, all flakes; 50 gives N =
  // 51, one flake in 51 objects. Values above 100 are raised to N = 1 below.
  flakeOdds_ = options.snowflakeProbability ? 101 - *options.snowflakeProbability : defaultFlakeOdds;
  if (flakeOdds_ < 1) flakeOdds_ = 1;
  intervalMs_ = options.timeMsBetweenSnowObjects.value_or(defaultIntervalMs);
  if (intervalMs_ <= 0) intervalMs_ = defaultIntervalMs;
  timerID_ = services_.timers.performWithDelay(intervalMs_, [this] { spawnOne(); }, {.iterations = 0});
}

std::shared_ptr<snowObject> snowClass::spawnOne() {
  // A third of the snow falls in front of the scene's foreground.
  const auto& layer = services_.random(1, 3) == 1 ? grpFront_ : grpRear_;
  // The drawn layer is null before startSnowing, after cleanUp, or when the caller passed none;
  // that tick then makes nothing.
  if (!layer) return nullptr;
  return makeSnowObject(layer);
}

std::shared_ptr<snowObject> snowClass::makeSnowObject(const engine::GroupPtr& layer) {
  auto object = std::make_shared<snowObject>();
  layer->insert(object);

  auto& random = services_.random;
  std::optional<int> frame;
  float factor;
  if (random(1, flakeOdds_) == 1) {
    // The draw is 1-based and the array 0-based: a draw of 19 reads index 18, the image
    // snowflake19.
    frame = flakeFrames_[random(1, 19) - 1];
    factor = static_cast<float>(random(50, 75)) / 100.0f;
  } else {
    frame = dotFrames_[random(1, 2) - 1];
    factor = static_cast<float>(random(25, 50)) / 100.0f;
  }
  const float x = static_cast<float>(random(static_cast<int>(edges_.leftX), static_cast<int>(edges_.rightX)));
  // Bigger objects fall more slowly, as if they floated.
  const double fallMs = factor * 20000.0 * random(75, 125) / 100.0;

  if (sheet_ && frame) {
    object->sprite = engine::Sprite::create(sheet_, *frame);
  } else {
    object->sprite = std::make_shared<engine::Sprite>();  // no sheet: an empty, invisible object
  }
  object->insert(object->sprite);
  object->sprite->xScale = object->sprite->yScale = factor;
  object->sprite->x = x;
  object->sprite->y = edges_.topY - edgeMargin;

  // The callback holds the object weakly, so a pending tween does not keep a removed object alive.
  // The fall lasts from 0.25 * 20000 * 0.75 = 3750 ms for the smallest dot to 0.75 * 20000 * 1.25
  // = 18750 ms for the largest flake.
  std::weak_ptr<snowObject> weak = object;
  object->transID = services_.tweens.to(object->sprite, {{"y", edges_.bottomY + edgeMargin}},
                                        {.time = fallMs, .onComplete = [weak] {
                                           if (auto self = weak.lock()) {
                                             // The fall has finished, so its handle is dropped
                                             // first and destroy has just the sway left to cancel.
                                             self->transID = {};
                                             self->destroy();
                                           }
                                         }});
  sway(object);
  return object;
}

// Each finished sway starts the next from wherever the sprite now stands, so the path is a random
// walk of up to 200 units per step, not a swing around the starting x. The chain ends once the
// object is destroyed.
void snowClass::sway(const std::shared_ptr<snowObject>& object) {
  auto& random = services_.random;
  const double target = object->sprite->x + random(-200, 200);
  const double time = random(3000, 4500);
  std::weak_ptr<snowObject> weak = object;
  object->transID2 =
      services_.tweens.to(object->sprite, {{"x", target}},
                          {.time = time, .easing = engine::easing::inOutQuad, .onComplete = [this, weak] {
                             auto self = weak.lock();
                             if (self && self->isLive) sway(self);
                           }});
}

void snowClass::cleanUp() {
  if (!timerID_) return;
  timerID_.cancel();
  timerID_ = {};
  for (const auto& layer : {grpFront_, grpRear_}) {
    if (!layer) continue;
    // Destroying a child takes it out of the layer, so the loop counts down: removing index 2 of
    // three leaves 0 and 1 in place, whereas counting up would skip children.
    for (int i = layer->numChildren() - 1; i >= 0; --i) {
      auto child = layer->child(i);
      if (auto snow = std::dynamic_pointer_cast<snowObject>(child)) {
        snow->destroy();
      } else if (child) {
        child->removeSelf();  // the layers hold snow only; anything else goes too
      }
    }
  }
  grpFront_.reset();
  grpRear_.reset();
}

}  // namespace app
