/*
 * Builds song 4's gift box from layered sprites and plays its steps: the body comes down, a toy
 * goes in, the lid closes and the wrapped gift lifts off. The parts are placed at their final
 * spots inside two groups, and the motions move those groups' y between startY and 0. The steps
 * don't wait for one another, so the caller has to time them.
 */
#include "app/song4/song4Box.hpp"

#include <array>
#include <string>

#include "engine/runtime/runtime.hpp"
#include "engine/time/easing.hpp"

namespace app::song4 {

namespace {

// Heights above the bottom edge of the box's parts (its body and lid groups at y 0).
constexpr float shadowDx = 16, shadowUp = 236, backUp = 406, frontUp = 310, lidUp = 400;
constexpr float toyUp = 575, toyInBoxUp = 325, toyScale = 0.6f, toyInBoxScale = 0.5f, toyTurn = 15;
constexpr float wrapUp = 325, ribbonUp = 325, bowUp = 415, lidItemScale = 0.57f;

engine::SpritePtr placed(engine::SpritePtr sprite, float x, float y, float scale) {
  sprite->x = x;
  sprite->y = y;
  sprite->xScale = sprite->yScale = scale;
  return sprite;
}

}  // namespace

std::shared_ptr<song4Box> song4Box::create(engine::Runtime& runtime, const song4Sheets& sheets, boxPlace place) {
  // bodyDown and liftUpGift call shared_from_this, which needs a box owned by a shared_ptr. The
  // add order below is the drawing order: toyGroup lies between back and front, so a toy sinks
  // behind the front.
  auto box = std::make_shared<song4Box>(runtime, sheets, place);
  const float x = place.halfW, b = place.bottomY;
  box->shadow = box->add(placed(spriteOf(sheets.scene, "box-shadow"), x + shadowDx, b - shadowUp, boxScale));
  box->bodyGroup = box->add(engine::Group::create());
  box->boxBack = box->bodyGroup->add(placed(spriteOf(sheets.scene, "back-back"), x, b - backUp, boxScale));
  box->toyGroup = box->bodyGroup->add(engine::Group::create());
  box->boxFront = box->bodyGroup->add(placed(spriteOf(sheets.scene, "box-front"), x, b - frontUp, boxScale));
  box->lidGroup = box->add(engine::Group::create());
  box->lid = box->lidGroup->add(placed(spriteOf(sheets.scene, "box-lid"), x, b - lidUp, boxScale));
  box->bodyGroup->y = box->lidGroup->y = startY;
  return box;
}

song4Box::song4Box(engine::Runtime& runtime, const song4Sheets& sheets, boxPlace place)
    : runtime_(runtime), sheets_(sheets), place_(place), motions_(runtime.tweens()) {}

void song4Box::bodyDown() {
  if (!isLive) return;
  shadow->isVisible = false;
  // A strong pointer in the callback would keep the box alive until the motion ended. The isLive
  // test covers a box that was destroyed but is still held elsewhere.
  std::weak_ptr<song4Box> weak = std::static_pointer_cast<song4Box>(shared_from_this());
  motions_.to(bodyGroup, {{"y", 0.0}}, {.time = 1500, .onComplete = [weak] {
                                          if (auto box = weak.lock(); box && box->isLive) box->shadow->isVisible = true;
                                        }});
}

void song4Box::insertToy(std::string_view name) {
  if (!isLive) return;
  if (toy) toy->removeSelf();
  toy = toyGroup->add(placed(spriteOf(sheets_.bowsToys, name), place_.halfW, place_.bottomY - toyUp, toyScale));
  toy->rotation = toyTurn;
  toy->name = std::string(name);
}

void song4Box::putOnLid(lidKind kind, const engine::NamedSheet& sheet, std::string_view name) {
  if (!isLive) return;
  std::array<engine::SpritePtr*, 3> kinds{&wrap, &ribbon, &bow};
  constexpr std::array<float, 3> ups{wrapUp, ribbonUp, bowUp};
  const auto k = static_cast<size_t>(kind);
  if (*kinds[k]) (*kinds[k])->removeSelf();
  // Above the lid and every kind that is drawn under this one.
  int index = 1;
  // A bow (k = 2) over a ribbon without a wrap gets index 2; a wrap added later goes in at 1 and
  // pushes both up.
  for (size_t i = 0; i < k; ++i)
    if (*kinds[i]) ++index;
  *kinds[k] = spriteOf(sheet, name);
  placed(*kinds[k], place_.halfW, place_.bottomY - ups[k], lidItemScale);
  (*kinds[k])->name = std::string(name);
  lidGroup->insert(index, *kinds[k]);
}

void song4Box::insertWraps(std::string_view name) { putOnLid(lidKind::wrap, sheets_.wrapsRibbons, name); }
void song4Box::insertRibbons(std::string_view name) { putOnLid(lidKind::ribbon, sheets_.wrapsRibbons, name); }
void song4Box::insertBows(std::string_view name) { putOnLid(lidKind::bow, sheets_.bowsToys, name); }

void song4Box::closeLid() {
  if (!isLive) return;
  // The toy goes first: it moves from 250 to 850 ms, sinking 575 - 325 = 250 units, while the lid
  // starts at 1250 ms and lands at 2750 ms.
  motions_.to(lidGroup, {{"y", 0.0}}, {.time = 1500, .delay = 1250});
  if (toy)
    motions_.to(toy, {{"y", place_.bottomY - toyInBoxUp}, {"xScale", toyInBoxScale}, {"yScale", toyInBoxScale}},
                {.time = 600, .delay = 250, .easing = engine::easing::inQuad});
}

void song4Box::liftUpGift() {
  if (!isLive) return;
  bodyGroup->alpha = 0;
  toyGroup->alpha = 0;
  std::weak_ptr<song4Box> weak = std::static_pointer_cast<song4Box>(shared_from_this());
  // Body and toy vanish at once, but the shadow stays until the lid group starts to move after
  // 1000 ms.
  motions_.to(lidGroup, {{"y", startY}}, {.time = 2000, .delay = 1000, .onStart = [weak] {
                                            if (auto box = weak.lock(); box && box->isLive)
                                              box->shadow->isVisible = false;
                                          }});
}

// Captures lidGroup alone, so the picture holds the lid with its wrap, ribbon and bow but neither
// body nor toy.
engine::ImagePtr song4Box::captureGift() {
  // Drawn on the graphics card and shown from there: nothing reads the gift's pixels, and a read
  // would have the frame of the bow's press wait for the software rasteriser.
  const engine::Bounds box = lidGroup->contentBounds();
  const float w = box.isEmpty() ? 0.0f : box.width(), h = box.isEmpty() ? 0.0f : box.height();
  return engine::Image::create(runtime_.captureTexture(*lidGroup, {.visibleAreaOnly = false}), w, h);
}

void song4Box::destroy() {
  if (!isLive) return;
  // Cleared before the motions are cancelled, so that a callback still to come finds the box dead;
  // a second call returns above.
  isLive = false;
  motions_.cancelAll();
  removeSelf();
}

}  // namespace app::song4
