#pragma once
// Song 4's strip of item icons along the bottom of scene A: a horizontal scroll view, made once
// per visit, holding the icons of one stage with their highlight rectangles. A release on an icon
// picks it; a sideways move of more than 10 units hands the finger to the strip, which scrolls.
// Releases count only while the strip is fully shown, never while it fades between stages.
// Event thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/song4/song4Items.hpp"
#include "app/song4/song4Sheets.hpp"
#include "engine/core/subscription.hpp"
#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/time/tweens.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace app {
class AppContext;
}

namespace app::song4 {

/// One icon of the strip.
struct iconSprite {
  engine::SpritePtr sprite;
  engine::RectPtr rect;  ///< its highlight, hidden until it is picked
  std::string name;      ///< its frame name
  int idx = 1;           ///< its place in the list, from 1
  engine::Subscription handler;
};

class song4IconStrip {
 public:
  static constexpr float height = 135, rightMargin = 40;
  static constexpr float handOverDistance = 10;
  static constexpr double fadeMs = 500, fadeInDelayMs = 50;
  static constexpr double glideOutMs = 50, glideBackMs = 2500;

  /// `onPick` hears every accepted release on an icon.
  song4IconStrip(AppContext& context, const song4Sheets& sheets, engine::GroupPtr iconGroup,
                 std::function<void(const iconSprite&)> onPick);
  ~song4IconStrip();

  /// Makes the strip on first use, replaces its icons with those of `stage` (1 to 4) and fades it
  /// in from its left end; `showScrolls` glides it to its far end and back.
  void loadIcons(int stage, bool showScrolls);
  /// Fades the strip out over 500 ms; its icons ignore releases from now on.
  void fadeOut();
  /// Shows the highlight of `picked` alone.
  void highlight(const iconSprite& picked);
  /// True when the strip is fully shown (not fading, alpha 1).
  bool isFullyShown() const;
  /// Detaches every icon's handler (the scene is leaving).
  void detachAll();

  /// The icons' touch handler; true for every event.
  bool onIconTouch(const engine::TouchEvent& event);

  engine::widgets::ScrollViewPtr iconStrip;
  std::vector<iconSprite> iconSprites;

 private:
  void makeStrip();
  void removeIcons();
  AppContext& context_;
  const song4Sheets& sheets_;
  engine::GroupPtr iconGroup_;
  std::function<void(const iconSprite&)> onPick_;
  engine::TweenHandle fade_;
  std::weak_ptr<engine::DisplayObject> focused_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app::song4
