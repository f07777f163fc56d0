/*
 * Builds one house from the tables, answers presses on its picture and takes in gifts. A press
 * ends in light_, which has the scene darken the other houses and starts the timer that ends the
 * light. A gift enters through giftFalling, which moves it into this house's layer and lets it
 * sink while swing rocks it; land then picks its resting place from the number of gifts already
 * there. That count goes up only when a gift has come to rest. The later steps hold the house
 * weakly and check isLive, so destroy may come between any two of them.
 */
#include "app/song4/song4House.hpp"

#include <string>

#include "app/context.hpp"
#include "engine/runtime/runtime.hpp"

namespace app::song4 {

namespace {

// The lit house is painted at 0.8 alpha, which lets the layers under it (light, tree, gifts) show
// through; the others are darkened to half.
constexpr engine::Color litTint{1, 1, 1, 0.8f}, darkTint{0.5f, 0.5f, 0.5f, 1};

engine::SpritePtr housePicture(const engine::NamedSheet& sheet, const std::string& name, float x, float y) {
  auto sprite = spriteOf(sheet, name);
  sprite->x = x;
  sprite->y = y;
  sprite->xScale = sprite->yScale = houseScale;
  return sprite;
}

}  // namespace

song4HousePtr song4House::create(int idx, AppContext& context, houseScene scene) {
  auto h = std::make_shared<song4House>(idx, context, std::move(scene));
  const auto& p = h->place();
  const auto& g = context.globals;
  // With halfW 480 and bottomY 640, house 1 (458, 253) stands at x 480 - 458 = 22 and y 640 - 253
  // = 387.
  h->houseX = song4::houseX(p, g.halfW, g.physicalWidth, g.physicalHeight);
  h->houseY = g.bottomY - p.y;
  const auto& sheet = h->scene_.sheets->houses;
  const std::string name = "house" + std::to_string(idx);
  // Offsets are subtracted, so a positive one moves a picture left and up from the house.
  auto at = [&](const offset& o, const std::string& suffix) {
    return housePicture(sheet, name + suffix, h->houseX - o.x, h->houseY - o.y);
  };
  // The order of adding is the drawing order. The gift layer must come before the house, so that
  // gifts and parachutes pass behind its picture.
  if (p.lightTop) h->lightTop = h->add(at(*p.lightTop, "-light-top"));
  h->light = h->add(at(p.light, "-light"));
  h->tree = h->add(at(p.tree, "-tree"));
  h->giftLayer = h->add(engine::Group::create());
  h->house = h->add(at({0, 0}, ""));
  h->shine = h->add(at(p.shine, "-shine"));
  h->shine->alpha = 0;
  h->name = name;
  h->house->name = name + "Picture";
  // A strong pointer here would let the listener keep its own house alive.
  std::weak_ptr<song4House> weak = h;
  h->touchHandler_ = context.runtime.input().addTouchListener(h->house, [weak](const engine::TouchEvent& e) {
    auto self = weak.lock();
    return !self || self->touch(e);
  });
  return h;
}

song4House::song4House(int idx, AppContext& context, houseScene scene)
    : idx(idx), context_(context), scene_(std::move(scene)), motions_(context.runtime.tweens()) {}

const housePlace& song4House::place() const { return housePlaces()[static_cast<size_t>(idx - 1)]; }
const chimneyRow& song4House::chimney() const { return chimneyData()[static_cast<size_t>(idx - 1)]; }

float song4House::getChimneyX() const { return houseX - chimney().chimX; }

void song4House::offLight() {
  lightTimerID.cancel();
  lightTimerID = {};
  if (isLight) {
    isLight = false;
    shine->alpha = 0;
  }
}

bool song4House::touch(const engine::TouchEvent& event) {
  if (!isLive) return true;
  auto& input = context_.runtime.input();
  // While the page turns (or the scene hides) a touch neither sounds nor lights anything.
  if (scene_.touchEnabled && !scene_.touchEnabled()) {
    // A touch that began while touches were taken must still give back the focus when it ends
    // here, or the input would stay bound to this picture.
    if (focused_ && event.phase != engine::TouchPhase::began && event.phase != engine::TouchPhase::moved) {
      focused_ = false;
      input.setFocus(nullptr, event.id);
    }
    return true;
  }
  switch (event.phase) {
    case engine::TouchPhase::began:
      // With the focus set, the end of the touch arrives here even if the finger has left the
      // picture.
      input.setFocus(house, event.id);
      focused_ = true;
      context_.sounds.play("test");
      return true;
    case engine::TouchPhase::moved:
      return true;
    case engine::TouchPhase::ended:
    case engine::TouchPhase::cancelled:
      break;
  }
  // An end whose beginning was not accepted, for example because touches were off then, does
  // nothing.
  if (!focused_) return true;
  focused_ = false;
  input.setFocus(nullptr, event.id);
  // A cancelled touch counts like a finished one. Pressing a house that is already lit does not
  // lengthen its 5000 ms.
  if (!isLight) light_();
  return true;
}

void song4House::light_() {
  // The others go out before this one is marked lit, so the delivery watch does not find two lit
  // houses.
  if (scene_.offHouseLight) scene_.offHouseLight(idx);
  isLight = true;
  shine->alpha = 1;
  if (scene_.houses)
    for (const auto& other : *scene_.houses)
      if (other && other->house) other->house->setFillColor(other.get() == this ? litTint : darkTint);
  std::weak_ptr<song4House> weak = std::static_pointer_cast<song4House>(shared_from_this());
  lightTimerID.cancel();
  lightTimerID = context_.runtime.timers().performWithDelay(lightMs, [weak] {
    auto self = weak.lock();
    if (!self || !self->isLive) return;
    self->lightTimerID = {};
    self->isLight = false;
    self->shine->alpha = 0;
  });
}

void song4House::giftFalling(const engine::DisplayObjectPtr& gift, std::function<void()> onChimney,
                             std::function<void()> onLanded) {
  if (!isLive || !gift) return;
  // Hang the gift from its top edge right under the chimney, where it is now in height.
  float contentY = gift->y;
  // Read before the insert below: after it, the gift's x and y would be taken in the new parent's
  // coordinates.
  if (auto parent = gift->parent()) contentY = parent->localToContent(gift->x, gift->y).y;
  const float scaleNow = std::abs(gift->xScale);
  giftLayer->insert(gift);
  // From here on the gift's y means its top edge. The parachute is anchored at its bottom edge and
  // put at the same point, so the two stay joined when both are moved to the same y.
  gift->anchorY = 0;
  gift->x = getChimneyX();
  gift->y = giftLayer->contentToLocal(gift->x, contentY).y;
  gift->rotation = 0;
  gift->xScale = gift->yScale = scaleNow;
  auto parachute = spriteOf(scene_.sheets->scene, "houses-parachute");
  parachute->xScale = parachute->yScale = houseScale;
  parachute->anchorY = 1;
  parachute->name = "parachute";
  parachute->x = gift->x;
  parachute->y = gift->y;
  giftLayer->insert(parachute);

  const auto& c = chimney();
  // Ten units below the height chimY1: with houseY 387 and chimY1 193 this is 387 - 193 + 10 =
  // 204.
  const double chimneyTop = houseY - c.chimY1 + 10;
  // The gift arrives at three quarters of its final scale, 0.0675 for a giftScale of 0.09; land
  // brings it to the full value.
  const double scale = c.giftScale * 0.75;
  motions_.to(parachute, {{"y", chimneyTop}}, {.time = parachuteMs});
  std::weak_ptr<song4House> weak = std::static_pointer_cast<song4House>(shared_from_this());
  std::weak_ptr<engine::DisplayObject> weakChute = parachute;
  motions_.to(gift, {{"y", chimneyTop}, {"xScale", scale}, {"yScale", scale}},
              {.time = parachuteMs, .onComplete = [weak, weakChute, gift, onChimney = std::move(onChimney),
                                                   onLanded = std::move(onLanded)]() mutable {
                 auto self = weak.lock();
                 if (!self || !self->isLive) return;
                 if (onChimney) onChimney();
                 // Taking the parachute out also ends the swing, which starts no new leg once the
                 // parachute has no parent.
                 if (auto chute = weakChute.lock()) chute->removeSelf();
                 self->land(gift, std::move(onLanded));
               }});
  swing(gift, weakChute, 0);
}

// Even legs turn the gift to -10 degrees and the parachute to 5, odd legs to 10 and -5. Only the
// gift's tween starts the next leg, so the chain does not double. The fall of 3000 ms has room for
// six legs of 500.
void song4House::swing(const engine::DisplayObjectPtr& gift, const std::weak_ptr<engine::DisplayObject>& parachute,
                       int leg) {
  auto chute = parachute.lock();
  if (!isLive || !chute || !chute->parent()) {
    gift->rotation = 0;
    return;
  }
  const double giftTurn = leg % 2 == 0 ? -10 : 10;
  std::weak_ptr<song4House> weak = std::static_pointer_cast<song4House>(shared_from_this());
  std::weak_ptr<engine::DisplayObject> weakGift = gift;
  motions_.to(chute, {{"rotation", -giftTurn / 2}}, {.time = swingMs});
  motions_.to(gift, {{"rotation", giftTurn}}, {.time = swingMs, .onComplete = [weak, weakGift, parachute, leg] {
                                                 auto self = weak.lock();
                                                 auto g = weakGift.lock();
                                                 if (self && self->isLive && g) self->swing(g, parachute, leg + 1);
                                               }});
}

void song4House::land(const engine::DisplayObjectPtr& gift, std::function<void()> onLanded) {
  gift->rotation = 0;
  const auto& c = chimney();
  // count does not include this gift yet: the first one finds 0, so its stack is empty and it lies
  // at floorY.
  const auto spot = pileSpotFor(count, gift->height(), c);
  // Under the window the x varies by up to 10 units either way, so the gifts do not lie exactly
  // above one another; down the chimney the drop is straight.
  const double targetX = spot.downChimney ? getChimneyX() : houseX - c.winX + context_.globals.random(-10, 10);
  const double time = spot.downChimney ? chimneyDropMs : windowSlideMs;
  std::weak_ptr<song4House> weak = std::static_pointer_cast<song4House>(shared_from_this());
  std::weak_ptr<engine::DisplayObject> weakGift = gift;
  motions_.to(gift,
              {{"x", targetX}, {"y", houseY - spot.yUp}, {"xScale", c.giftScale}, {"yScale", c.giftScale}},
              {.time = time, .onComplete = [weak, weakGift, onLanded = std::move(onLanded)] {
                 auto self = weak.lock();
                 auto g = weakGift.lock();
                 if (!self || !self->isLive || !g) return;
                 if (onLanded) onLanded();
                 ++self->count;
                 const auto& row = self->chimney();
                 if (fillsHouse(self->count, g->height(), row)) {
                   // Makes the delivery watch pass this house by from now on.
                   self->isFull = true;
                   // The gift that fills the house is lifted until its top edge is 20 units above
                   // chimY1, so it shows at the chimney: 387 - 193 - 20 = 174.
                   g->y = self->houseY - row.chimY1 - 20;
                 }
               }});
}

void song4House::destroy() {
  if (!isLive) return;
  // Cleared before the cancelling, so a timer or tween callback that still comes returns at once.
  isLive = false;
  touchHandler_.remove();
  lightTimerID.cancel();
  lightTimerID = {};
  motions_.cancelAll();
  removeSelf();
}

}  // namespace app::song4
