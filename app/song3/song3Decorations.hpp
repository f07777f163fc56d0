#pragma once
// Song 3's decorations: ornaments, lights, tree wraps, tree tops and gifts pulled out of the item
// box (or tapped there) and dropped on the tree. Each kind has its size, its shrink when made,
// its place on the tree and its fall; lights, a wrap and a tree top are on the tree one at a time.
// Decorations can be dragged again, moved or dragged off. Event thread only.

#include <array>
#include <memory>
#include <optional>

#include "app/song3/decorationRules.hpp"
#include "app/song3/song3Categories.hpp"
#include "app/song3/song3ItemBox.hpp"
#include "app/song3/song3Sheets.hpp"
#include "app/songdata/song3Scales.hpp"
#include "engine/core/subscription.hpp"
#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/input/events.hpp"
#include "engine/time/tweens.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "engine/widgets/touch_controls.hpp"

namespace app {
class AppContext;
}

namespace app::song3 {

/// The sizes of one kind: when made, what it shrinks to and how fast, and when placed.
struct decorationSizes {
  kind what;
  float madeScale;                   ///< scale when made
  float shrinkScale;                 ///< scale it shrinks to
  double shrinkMs;                   ///< over this long
  std::optional<float> placedScale;  ///< the snap scale of lights, wraps and tree tops
  bool keepsShrink;                  ///< the shrink is kept as transID (and cancelled by place)
};

/// The five kinds in tab order.
inline constexpr std::array<decorationSizes, 5> decorationKinds{{
    {kind::ornament, 1.5f, 0.75f, 400, std::nullopt, false},
    {kind::lights, 0.26f, 0.13f, 500, static_cast<float>(songdata::song3Tree::lightsScale), true},
    {kind::treeWrap, 0.3f, 0.15f, 500, static_cast<float>(songdata::song3Tree::treeWrapScale), true},
    {kind::treeTop, 1.25f, 0.625f, 400, 0.625f, true},
    {kind::gift, static_cast<float>(songdata::song3Scales::giftMade), static_cast<float>(songdata::song3Scales::gift),
     500, std::nullopt, false},
}};

/// How far a finger moves on a box item before it pulls the item out (sideways) or scrolls the
/// box (up or down).
inline constexpr float pullThreshold = 12;

class decorationBoard;

/// One decoration: a group holding one sprite (`img`; positions are its centre).
class decoration : public engine::Group {
 public:
  kind what = kind::ornament;
  engine::SpritePtr img;
  bool isLive = true;           ///< false once destroyed; late tween ends then do nothing
  bool isPlaced = false;        ///< placed once: from then on its sprite is a drag control (`dragControl`)
  engine::TweenHandle transID;  ///< the running shrink of lights, wraps and tree tops
  engine::TweenHandle fallID;   ///< the running fall
  float oldX = 0, oldY = 0;     ///< the sprite's position when the present drag began

  /// Decides where it goes after a drop: stays, snaps onto the tree, or falls.
  void place();
  /// Lets it fall: onto the outline or floor, or off the screen (then it is destroyed).
  void falling();
  /// The control of a placed decoration: a press catches it (also while it falls), any move
  /// drags it, and the end places it again.
  engine::widgets::DragControlOptions dragControl();
  /// Takes it off the screen and its handler off its sprite; acts once.
  void destroy();

 private:
  friend class decorationBoard;
  void settleInto(const engine::GroupPtr& group);
  void fallTo(const fallTarget& target, engine::Easing easing);
  std::shared_ptr<decoration> self();
  std::weak_ptr<decorationBoard> board_;
  engine::Subscription touchHandler_;
};

using decorationPtr = std::shared_ptr<decoration>;

/// The groups decorations live in, back to front.
struct decorationLayers {
  engine::GroupPtr grpLight, grpWrap, grpOrnaments, grpGift;
  engine::GroupPtr uiGroup;  ///< falls happen in front of everything
  engine::GroupPtr front;    ///< the scene view: new decorations are drawn on top of it all
};

class decorationBoard : public std::enable_shared_from_this<decorationBoard> {
 public:
  /// `context`, `sheets` and `itemBox` outlive the board.
  static std::shared_ptr<decorationBoard> create(AppContext& context, decorationLayers layers,
                                                 treeBounds tree, const song3Sheets& sheets,
                                                 engine::widgets::ScrollViewPtr itemBox);

  /// Make a decoration of that kind from picture `frame` at (x, y), not placed yet.
  decorationPtr newOrnament(int frame, float x, float y);
  decorationPtr newLights(int frame, float x, float y, std::optional<engine::Color> tint = {});
  decorationPtr newTreeWrap(int frame, float x, float y, std::optional<engine::Color> tint = {});
  decorationPtr newTreeTop(int frame, float x, float y);
  decorationPtr newGift(int frame, float x, float y);
  /// The same for any kind.
  decorationPtr make(kind what, int frame, float x, float y, std::optional<engine::Color> tint = {});

  /// The control of a box item of kind `what`: pull it sideways (past 12) to make a decoration
  /// and drop it, move up or down (past 12) to scroll the box, tap for the kind's shortcut.
  engine::widgets::DragControlOptions boxItemControl(const boxItem& item, kind what);

  /// Touches on box items and decorations work only while this is true (between show and hide).
  bool decorationsEnabled = false;
  /// The decoration the present touch pulls out of the box.
  decorationPtr pulledItem;
  /// The one lights, tree wrap and tree top on the tree (or none).
  decorationPtr currentLights, currentWrap, currentTreeTop;

  const treeBounds& tree() const { return tree_; }
  const decorationLayers& layers() const { return layers_; }

  decorationBoard(AppContext& context, decorationLayers layers, treeBounds tree, const song3Sheets& sheets,
                  engine::widgets::ScrollViewPtr itemBox);

 private:
  friend class decoration;
  void tapItem(const boxSlot& slot, kind what, float x, float y);
  decorationPtr& currentOf(kind what);
  engine::Point toScene(float contentX, float contentY) const;

  AppContext& context_;
  decorationLayers layers_;
  treeBounds tree_;
  const song3Sheets& sheets_;
  engine::widgets::ScrollViewPtr itemBox_;
};

/// The sizes of a kind.
const decorationSizes& sizesOf(kind what);

}  // namespace app::song3
