/*
 * Carries the finished gift through two flights built from tweens that start their successor on
 * completion. Each flight makes its own shared stop flag, which the swing and the legs test before
 * going on, so a late callback of an ended flight meets its own raised flag and not that of a
 * newer one. During the delivery the frame watch compares the gift's x with the chimneys and hands
 * the gift to the house it reaches. Completion callbacks of the tweens go through the scene's
 * whileLive, because they reach back into the scene.
 */
#include "app/song4/song4Delivery.hpp"

#include <array>
#include <string>

#include "app/context.hpp"
#include "app/song4/song4HouseTables.hpp"
#include "app/song4/song4Rules.hpp"
#include "app/song4/song4Scene.hpp"

namespace app::song4 {

namespace {
// Degrees. The swing is centred on giftTurn: the delivery sets the gift to 60, then it turns to
// 65, 55, 65 and so on, 200 ms a step.
constexpr double swingHigh = 65, swingLow = 55;
constexpr float santaExitDx = -130, sleighExitDx = 400, sleighExitY = -120;
constexpr float giftBelowSleighDx = -88, giftBelowSleighDy = 40, giftFlightScale = 0.1f, giftTurn = 60;
}  // namespace

// The frame watch captures this object as a bare pointer, so it has to be detached before the
// object goes.
song4Delivery::~song4Delivery() { stop(); }

// The gift hangs in a group that moves and is mirrored on the way back, so its own x does not tell
// where it is; converting through the parent takes in both.
std::optional<float> song4Delivery::giftX() const {
  const auto& gift = scene_.giftImage;
  if (!gift) return std::nullopt;
  auto parent = gift->parent();
  if (!parent) return std::nullopt;
  return parent->localToContent(gift->x, gift->y).x;
}

void song4Delivery::takeOff() {
  auto& ctx = scene_.appContext();
  auto& tweens = ctx.runtime.tweens();
  const auto& g = ctx.globals;
  auto& l = *scene_.layout;
  stop();
  // The callbacks get the local copy: stopped_ is replaced by the next flight, while the copy
  // still names this one.
  auto stopped = stopped_ = std::make_shared<bool>(false);
  if (l.listSanta) {
    l.listSanta->changeAnimation("walk");
    l.listSanta->play();
    tweens.to(l.listSanta->group, {{"x", g.leftX + santaExitDx}}, {.time = 2000, .delay = 1000});
  }
  // Santa's steps die away, then the sleigh's bells: only when the steps played to their end.
  auto takeoffSound = scene_.whileLive([&ctx] { ctx.sounds.play("takeoff" + std::to_string(ctx.globals.random(3))); });
  ctx.sounds.play("walkout", {.onComplete = [takeoffSound](const engine::CompletionEvent& e) {
                                if (e.completed) takeoffSound();
                              }});
  if (l.sleigh1) {
    l.sleigh1->changeAnimation("fly", {.loop = true});
    l.sleigh1->play();
  }
  swingGift(stopped, true);
  // Delay and flight add up to 3200 + 3000 = 6200 ms before the page turns, and the gift swings
  // until then. The flag is raised before toSceneB, so no further turn of the swing starts.
  tweens.to(l.giftSleighGroup, {{"x", g.rightX + sleighExitDx}, {"y", sleighExitY}},
            {.time = takeOffMs, .delay = takeOffDelayMs, .onComplete = scene_.whileLive([this, stopped] {
               *stopped = true;
               swing_.cancel();
               if (scene_.layout->listSanta) scene_.layout->listSanta->stop();
               scene_.toSceneB();
             })});
}

// Each completed turn starts the opposite one, until the flag is raised or the scene has no gift.
void song4Delivery::swingGift(std::shared_ptr<bool> stopped, bool up) {
  if (*stopped || !scene_.giftImage) return;
  swing_ = scene_.appContext().runtime.tweens().to(
      scene_.giftImage, {{"rotation", up ? swingHigh : swingLow}},
      {.time = swingMs, .onComplete = scene_.whileLive([this, stopped, up] { swingGift(stopped, !up); })});
}

void song4Delivery::startDelivery() {
  auto& ctx = scene_.appContext();
  auto& l = *scene_.layout;
  if (l.sleigh2) {
    l.sleigh2->changeAnimation("fly", {.loop = true});
    l.sleigh2->play();
  }
  for (const auto& penguin : l.penguins)
    if (penguin) penguin->play();
  stop();
  auto stopped = stopped_ = std::make_shared<bool>(false);
  l.backButton.group->alpha = 0;
  std::array<bool, 6> full{};
  // An empty slot counts as full, since it can take no gift either.
  for (size_t i = 0; i < scene_.houses.size(); ++i) full[i] = !scene_.houses[i] || scene_.houses[i]->isFull;
  // With every house full no gift can drop: the back button is the only way on.
  if (backButtonWithoutDrop(full)) ctx.runtime.tweens().to(l.backButton.group, {{"alpha", 1.0}}, {.time = 400});

  if (auto& gift = scene_.giftImage) {
    l.houseSleighGroup->insert(gift);
    gift->xScale = gift->yScale = giftFlightScale;
    // Puts the pivot one gift height above the top edge, so the gift swings as if on a line. giftX
    // reports this pivot, which the swing does not move.
    gift->anchorY = -1;
    const float sx = l.sleigh2 ? l.sleigh2->group->x : 0, sy = l.sleigh2 ? l.sleigh2->group->y : 0;
    gift->x = sx + giftBelowSleighDx;
    gift->y = sy + giftBelowSleighDy;
    gift->rotation = giftTurn;
  }
  flyRight(stopped);
  swingGift(stopped, true);
  watch_ = ctx.runtime.frames().add([this](const engine::FrameEvent& e) { watchChimneys(e); });
}

void song4Delivery::flyRight(std::shared_ptr<bool> stopped) {
  if (*stopped) return;
  auto& group = scene_.layout->houseSleighGroup;
  group->xScale = 1;
  group->x = 0;
  // The jump back to the start is not flight. Without the reset the next frame would count it as
  // distance travelled, and a lit chimney in between would get the gift.
  previousX_.reset();
  // stop() leaves this tween running: the sleigh flies its leg to the end, and the flag then keeps
  // the next leg from starting.
  scene_.appContext().runtime.tweens().to(
      group, {{"x", scene_.appContext().globals.rightX + 800}},
      {.time = rightLegMs, .onComplete = scene_.whileLive([this, stopped] { flyLeft(stopped); })});
}

void song4Delivery::flyLeft(std::shared_ptr<bool> stopped) {
  if (*stopped) return;
  auto& group = scene_.layout->houseSleighGroup;
  group->xScale = -1;
  group->x -= group->width();
  previousX_.reset();
  scene_.appContext().runtime.tweens().to(
      group, {{"x", scene_.appContext().globals.leftX - 800}},
      {.time = leftLegMs, .onComplete = scene_.whileLive([this, stopped] { flyRight(stopped); })});
}

void song4Delivery::watchChimneys(const engine::FrameEvent&) {
  if (!stopped_ || *stopped_) {
    watch_.remove();
    return;
  }
  const auto x = giftX();
  if (!x) return;
  for (const auto& house : scene_.houses) {
    // previousX_ moves on with the gift whether or not a house is lit, so a house lit just after
    // the gift went by is not reached until the gift passes again.
    if (!house || !house->isLight || house->isFull) continue;
    if (reachesChimney(previousX_, *x, house->getChimneyX())) {
      drop(house->idx);
      // drop has ended the flight and given the gift away, so no other house may be tested in this
      // frame.
      return;
    }
  }
  previousX_ = x;
}

void song4Delivery::drop(int houseIdx) {
  auto& ctx = scene_.appContext();
  auto& l = *scene_.layout;
  ctx.runtime.tweens().to(l.backButton.group, {{"alpha", 1.0}}, {.time = 400, .delay = 2000});
  // The flight ends before the house takes the gift; a swing still running would fight the one the
  // house starts under the parachute.
  stop();
  ++scene_.deliveredCount;
  auto& house = scene_.houses[static_cast<size_t>(houseIdx - 1)];
  house->giftFalling(
      scene_.giftImage,
      [&ctx] { ctx.sounds.play("chimney" + std::to_string(ctx.globals.random(3))); },
      [&ctx] { ctx.sounds.play("thud"); });
  ctx.sounds.play("parachute");
  scene_.chooseHouseTimer.cancel();
  scene_.chooseHouseTimer = {};
  if (createAnotherStarts(scene_.deliveredCount)) {
    // Held weakly, so the waiting timer does not keep the button alive after its layout has gone.
    std::weak_ptr<engine::Group> back = l.backButton.group;
    scene_.pressHereTimer = scene_.sceneTimer(createAnotherDelayMs, [&ctx, back] {
      ctx.sounds.play("pressherecreateanothergift");
      if (auto b = back.lock())
        ctx.runtime.tweens().from(b, {{"x", 350.0}, {"y", 40.0}, {"xScale", 2.0}, {"yScale", 2.0}}, {.time = 2500});
    });
  }
}

// May be called repeatedly and before the first flight, when there is no flag yet.
void song4Delivery::stop() {
  if (stopped_) *stopped_ = true;
  swing_.cancel();
  watch_.remove();
}

}  // namespace app::song4
