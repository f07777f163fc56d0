/*
 * Makes decorations, lets them follow the finger and takes them from new to placed, falling or
 * destroyed. The board makes each one in the front group; a drop or tap calls place, which asks
 * the rules and goes on to settleInto or to falling and fallTo. A fall that lands settles a new
 * decoration, and one that leaves the screen destroys it. The board's pulledItem and current slots
 * are shared state that place and destroy keep in step. Touch and tween callbacks hold weak
 * pointers and check them, since their object may be gone by then.
 */
#include "app/song3/song3Decorations.hpp"

#include <cmath>

#include "app/context.hpp"
#include "engine/time/easing.hpp"

namespace app::song3 {

// Kinds count from 1 and the table has the same order, so lights (2) are entry 1.
const decorationSizes& sizesOf(kind what) {
  return decorationKinds[static_cast<size_t>(what) - 1];
}

// ---- the board ----

std::shared_ptr<decorationBoard> decorationBoard::create(AppContext& context, decorationLayers layers,
                                                         treeBounds tree, const song3Sheets& sheets,
                                                         engine::widgets::ScrollViewPtr itemBox) {
  // The board must be owned by a shared_ptr: make and boxItemControl hand out weak_from_this,
  // which would be empty otherwise.
  return std::make_shared<decorationBoard>(context, std::move(layers), tree, sheets, std::move(itemBox));
}

decorationBoard::decorationBoard(AppContext& context, decorationLayers layers, treeBounds tree,
                                 const song3Sheets& sheets, engine::widgets::ScrollViewPtr itemBox)
    : context_(context),
      layers_(std::move(layers)),
      tree_(tree),
      sheets_(sheets),
      itemBox_(std::move(itemBox)) {}

decorationPtr decorationBoard::newOrnament(int frame, float x, float y) {
  return make(kind::ornament, frame, x, y);
}
decorationPtr decorationBoard::newLights(int frame, float x, float y, std::optional<engine::Color> tint) {
  return make(kind::lights, frame, x, y, tint);
}
decorationPtr decorationBoard::newTreeWrap(int frame, float x, float y, std::optional<engine::Color> tint) {
  return make(kind::treeWrap, frame, x, y, tint);
}
decorationPtr decorationBoard::newTreeTop(int frame, float x, float y) {
  return make(kind::treeTop, frame, x, y);
}
decorationPtr decorationBoard::newGift(int frame, float x, float y) {
  return make(kind::gift, frame, x, y);
}

decorationPtr decorationBoard::make(kind what, int frame, float x, float y,
                                    std::optional<engine::Color> tint) {
  context_.sounds.play("select");
  auto made = std::make_shared<decoration>();
  made->what = what;
  made->name = "decoration";
  // Weak, because the board owns decorations through pulledItem and the current slots; a strong
  // link back could keep both alive for good.
  made->board_ = weak_from_this();
  // Drawn in front of everything until it is placed or falls.
  layers_.front->insert(made);

  const auto& sizes = sizesOf(what);
  made->img = made->add(engine::Sprite::create(sheets_.sheetOf(static_cast<int>(what)), frame));
  made->img->x = x;
  made->img->y = y;
  if (tint && (what == kind::lights || what == kind::treeWrap)) made->img->setFillColor(*tint);
  made->img->xScale = made->img->yScale = sizes.madeScale;
  auto shrink = context_.runtime.tweens().to(
      made->img, {{"xScale", sizes.shrinkScale}, {"yScale", sizes.shrinkScale}}, {.time = sizes.shrinkMs});
  // place sets a snap scale for these kinds and has to stop the shrink first. It sets no scale for
  // ornaments and gifts, so their shrink needs no handle.
  if (sizes.keepsShrink) made->transID = shrink;
  return made;
}

// Returns the slot itself, so that place and destroy can change it. Ornaments and gifts have no
// slot and get a shared empty one, reset on each call so that nothing written to it is kept.
decorationPtr& decorationBoard::currentOf(kind what) {
  static decorationPtr none;
  switch (what) {
    case kind::lights:
      return currentLights;
    case kind::treeWrap:
      return currentWrap;
    case kind::treeTop:
      return currentTreeTop;
    default:
      none.reset();
      return none;
  }
}

engine::Point decorationBoard::toScene(float contentX, float contentY) const {
  return layers_.front->contentToLocal(contentX, contentY);
}

engine::widgets::DragControlOptions decorationBoard::boxItemControl(const boxItem& item, kind what) {
  // The board outlives every box item (both go with the scene), and a fill replaces the items
  // and their controls together, so the slot is copied and the board held weakly.
  std::weak_ptr<decorationBoard> weak = weak_from_this();
  const boxSlot slot = item.slot;
  auto finger = [weak](const engine::TouchEvent& event) {
    auto board = weak.lock();
    return board ? board->toScene(event.x, event.y) : engine::Point{event.x, event.y};
  };
  return {
      .rules = {.dragAfter = pullThreshold, .handOverAfter = pullThreshold, .handOverVertical = true},
      .onPress =
          [weak](const engine::TouchEvent&) {
            // Forgets what an earlier touch may have left, so that onDrag and onDrop act only on
            // what this touch pulls out.
            if (auto board = weak.lock()) board->pulledItem.reset();
          },
      .onDragStart =
          [weak, what, slot, finger](const engine::TouchEvent& event) {
            auto board = weak.lock();
            if (!board) return;
            const auto at = finger(event);
            board->pulledItem = board->make(what, slot.idx, at.x, at.y, slot.fillColors);
          },
      .onDrag =
          [weak, finger](const engine::TouchEvent& event) {
            auto board = weak.lock();
            if (!board || !board->pulledItem) return;
            const auto at = finger(event);
            board->pulledItem->img->x = at.x;
            board->pulledItem->img->y = at.y;
          },
      .onDrop =
          [weak](const engine::TouchEvent&) {
            auto board = weak.lock();
            if (!board || !board->pulledItem) return;
            // Taken out of the slot before it is placed, so that the board no longer counts it as
            // pulled while it settles or falls; the local pointer keeps it alive meanwhile.
            auto pulled = std::move(board->pulledItem);
            board->pulledItem.reset();
            pulled->place();
          },
      .onTap =
          [weak, what, slot, finger](const engine::TouchEvent& event) {
            auto board = weak.lock();
            if (!board) return;
            const auto at = finger(event);
            board->tapItem(slot, what, at.x, at.y);
          },
      .handOverTo = itemBox_,
      .isEnabled =
          [weak] {
            auto board = weak.lock();
            return board && board->decorationsEnabled;
          },
  };
}

// Each shortcut only picks a starting point and then goes through place like a drop. A tree top
// starts at distance 0 from the tip, so it passes its test and replaces the current one.
void decorationBoard::tapItem(const boxSlot& slot, kind what, float x, float y) {
  switch (what) {
    case kind::ornament:
      // The finger is on the box, away from the tree: the ornament drops off the screen.
      newOrnament(slot.idx, x, y)->place();
      break;
    case kind::lights:
    case kind::treeWrap:
      make(what, slot.idx, tree_.centreX, context_.globals.halfH, slot.fillColors)->place();
      break;
    case kind::treeTop:
      newTreeTop(slot.idx, tree_.centreX, tree_.treeTop)->place();
      break;
    case kind::gift: {
      // Toddlers tap more easily than they drag: a tapped gift goes under the tree.
      const auto* frame = sheets_.sheetOf(static_cast<int>(what))
                              ? sheets_.sheetOf(static_cast<int>(what))->frame(slot.idx)
                              : nullptr;
      // Reckoned at the scale the gift shrinks to, because at this moment it would still have its
      // madeScale. Without a frame the height counts as 0 and the spot may go down to bottomY.
      const float halfHeight = frame ? frame->shownHeight() * sizesOf(what).shrinkScale / 2 : 0;
      const auto spot = giftFloorSpot(tree_, context_.globals.bottomY, halfHeight,
                                      [this](int lo, int hi) { return context_.globals.random(lo, hi); });
      newGift(slot.idx, spot.x, spot.y)->place();
      break;
    }
  }
}

// ---- one decoration ----

std::shared_ptr<decoration> decoration::self() {
  return std::static_pointer_cast<decoration>(shared_from_this());
}

// Can be reached by a decoration that already has its handler: lights dragged off, caught in their
// fall and dropped on the tree again are no longer current, so place settles them anew. The check
// spares them a second handler.
void decoration::settleInto(const engine::GroupPtr& group) {
  isPlaced = true;
  if (!touchHandler_.isActive()) {
    if (auto board = board_.lock()) {
      touchHandler_ = engine::widgets::addDragControl(board->context_.runtime.input(), img, dragControl());
    }
  }
  group->insert(self());
}

// Ornaments and gifts stay exactly where they were dropped, and in their present group if placed
// before. The other kinds snap to a fixed point and take over the board's slot.
void decoration::place() {
  auto board = board_.lock();
  if (!board || !isLive) return;
  const auto& tree = board->tree();
  const auto& layers = board->layers();
  const float x = img->x, y = img->y;

  switch (what) {
    case kind::ornament:
      if (!ornamentStays(tree, x, y)) return falling();
      if (!isPlaced) settleInto(layers.grpOrnaments);
      return;
    case kind::gift:
      if (!giftStays(tree, x, y)) return falling();
      if (!isPlaced) settleInto(layers.grpGift);
      return;
    case kind::lights:
    case kind::treeWrap:
    case kind::treeTop: {
      // New lights may be dropped within the 500 ms of their shrink, and the tween would go on
      // changing the scale set below.
      transID.cancel();
      const bool stays = what == kind::treeTop ? treeTopStays(tree, x, y) : coverStays(tree, x, y);
      auto& current = board->currentOf(what);
      if (!stays) {
        // The slot is given up before the fall, so that new lights hung meanwhile do not destroy
        // the ones still falling.
        if (current.get() == this) current.reset();
        return falling();
      }
      img->x = tree.centreX;
      img->y = what == kind::treeTop ? tree.treeTop : board->context_.globals.halfH;
      img->xScale = img->yScale = *sizesOf(what).placedScale;
      // The current one dropped again only snaps back; a new one replaces it at once.
      if (current.get() != this) {
        settleInto(what == kind::lights     ? layers.grpLight
                   : what == kind::treeWrap ? layers.grpWrap
                                            : layers.grpOrnaments);
        // The slot is filled last: `current` refers to the board's own pointer, so setting it
        // first would make this call destroy the new decoration.
        if (current) current->destroy();
        current = self();
      }
      return;
    }
  }
}

void decoration::falling() {
  auto board = board_.lock();
  if (!board || !isLive) return;
  const auto& tree = board->tree();
  board->layers().uiGroup->insert(self());  // in front of everything while it falls
  switch (what) {
    case kind::ornament:
      return fallTo(ornamentFall(tree, img->x, img->y), engine::easing::inQuad);
    case kind::gift:
      return fallTo(giftFall(tree, img->x, img->y, board->context_.globals.bottomY,
                             img->height() * sizesOf(what).shrinkScale / 2,
                             [&board](int lo, int hi) { return board->context_.globals.random(lo, hi); }),
                    engine::easing::linear);
    case kind::lights:
    case kind::treeWrap:
      return fallTo(offScreenFall(tree), engine::easing::linear);
    case kind::treeTop:
      return fallTo(offScreenFall(tree), engine::easing::inQuad);
  }
}

// Moves only y, so the fall is vertical. An earlier fall is cancelled first, so that two tweens do
// not pull at one sprite. A decoration not placed yet has no touch handler, so it cannot be caught
// until it has landed.
void decoration::fallTo(const fallTarget& target, engine::Easing easing) {
  auto board = board_.lock();
  if (!board) return;
  std::weak_ptr<decoration> weak = self();
  fallID.cancel();
  fallID = board->context_.runtime.tweens().to(
      img, {{"y", target.y}},
      {.time = target.durationFrom(img->y), .easing = easing, .onComplete = [weak, target] {
         auto me = weak.lock();
         if (!me || !me->isLive) return;
         me->fallID = {};
         if (!target.lands) return me->destroy();
         // An ornament placed before stays where it landed, in front; a new one joins its group.
         if (me->isPlaced) return;
         if (auto owner = me->board_.lock())
           me->settleInto(me->what == kind::gift ? owner->layers().grpGift : owner->layers().grpOrnaments);
       }});
}

engine::widgets::DragControlOptions decoration::dragControl() {
  std::weak_ptr<decoration> weak = self();
  // Where the finger is, in the scene, and the sprite kept at the same offset from it.
  auto follow = [weak](const engine::TouchEvent& event) {
    auto me = weak.lock();
    auto board = me ? me->board_.lock() : nullptr;
    if (!board) return;
    const auto finger = board->toScene(event.x, event.y), start = board->toScene(event.xStart, event.yStart);
    // Reckoned from the press, not from the last move: a sprite at 400 pressed at 390 keeps its
    // offset of 10, so a finger at 450 puts it at 460.
    me->img->x = finger.x + (me->oldX - start.x);
    me->img->y = finger.y + (me->oldY - start.y);
  };
  auto drop = [weak](const engine::TouchEvent&) {
    if (auto me = weak.lock()) me->place();
  };
  return {
      // Any move drags: a placed decoration has no other gesture.
      .rules = {.dragAfter = 0},
      .onPress =
          [weak](const engine::TouchEvent&) {
            auto me = weak.lock();
            if (!me) return;
            me->fallID.cancel();  // caught while falling: the finger holds it now
            me->oldX = me->img->x;
            me->oldY = me->img->y;
            if (me->what == kind::ornament || me->what == kind::gift) me->toFront();
          },
      .onDragStart = follow,
      .onDrag = follow,
      .onDrop = drop,
      .onTap = drop,
      .isEnabled =
          [weak] {
            auto me = weak.lock();
            auto board = me ? me->board_.lock() : nullptr;
            return board && board->decorationsEnabled && me->isLive;
          },
      .claimsStrayMoves = true,
  };
}

// isLive is cleared before anything else, so that a second call, or a callback that comes late,
// returns at once.
void decoration::destroy() {
  if (!isLive) return;
  isLive = false;
  touchHandler_.remove();
  transID.cancel();
  fallID.cancel();
  if (auto board = board_.lock()) {
    if (board->pulledItem.get() == this) board->pulledItem.reset();
    auto& current = board->currentOf(what);
    // Clears the slot only if it is its own: lights that were dragged off may finish falling after
    // new ones have taken it.
    if (current.get() == this) current.reset();
  }
  removeSelf();
}

}  // namespace app::song3
