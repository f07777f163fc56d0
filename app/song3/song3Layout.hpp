#pragma once
// Song 3's layout, back to front: the sky, the backdrop, the rear snow, the tree, the decoration
// groups, the front snow and the controls group (five category tabs on the left, the item box
// with its frame and arrows on the right, the inside/outside button at the top).

#include <array>
#include <functional>
#include <string_view>

#include "app/song3/song3Categories.hpp"
#include "app/song3/song3Sheets.hpp"
#include "app/songdata/song3Tree.hpp"
#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace app {
class AppContext;
struct ScreenFrame;
}  // namespace app

namespace app::song3 {

/// One category tab: the white box (its touch target, `name` "tree"), the black box, the icon.
struct categoryTab {
  engine::SpritePtr imgBoxWhite, imgBoxBlack, icon;
  kind idx = kind::ornament;  ///< the tab's category
};

/// The extra inset of the side controls: 88.5 on a screen exactly 1137 wide, a third of the
/// width beyond 1137 on wider ones, 0 otherwise.
float sideInset(float physicalWidth);
/// Sizes of the controls that meet in the top corners, content units.
struct cornerSizes {
  float tabHalfWidth = 50, tabHalfHeight = 50;      ///< a category tab
  float homeWidth = 64, homeHeight = 64;            ///< the home button, top-left
  float arrowHalfWidth = 30, arrowHalfHeight = 20;  ///< the up arrow
  float playWidth = 75, playHeight = 75;            ///< the play/stop button, top-right
};
/// The x of the tabs' column: safeLeftX + 80 + sideInset, moved in just enough that the top tab
/// clears the home button in the top-left corner when the two stand level.
float leftColumnX(const ScreenFrame& frame, const cornerSizes& sizes);
/// The x of the box's column: safeRightX − 80 − sideInset, moved in just enough that the up
/// arrow clears the play/stop button in the top-right corner when the two stand level.
float rightColumnX(const ScreenFrame& frame, const cornerSizes& sizes);

/// The two arrows of the item box.
enum class arrowDirection { up, down };
/// Handles an arrow button's events.
using arrowHandler = std::function<bool(const engine::TouchEvent&, arrowDirection direction)>;

struct song3Layout {
  static constexpr float treeWidth = static_cast<float>(songdata::song3Tree::shownWidth);
  static constexpr float treeHeight = static_cast<float>(songdata::song3Tree::shownHeight);
  static constexpr float boxWidth = 110, boxHeight = 510, boxBottomMargin = 70;
  static constexpr float arrowOffset = 290;  ///< the arrows stand this far above and below halfH
  static constexpr float tabSpacing = 120;
  static constexpr std::string_view insidePicture = "song3/images/bg-inside.jpg";
  static constexpr std::string_view outsidePicture = "song3/images/bg-outside.png";
  static constexpr std::string_view insideTree = "song3/images/tree-inside.png";
  static constexpr std::string_view outsideTree = "song3/images/tree-outside.png";

  engine::RectPtr skyRect, backdrop, treeImage;
  engine::GroupPtr grpSnowRear, grpLight, grpWrap, grpOrnaments, grpGift, grpSnowFront, uiGroup;
  std::array<categoryTab, 5> categoryTabs{};
  engine::SpritePtr boxFrame;
  engine::widgets::ButtonPtr upArrow, downArrow;
  engine::RectPtr outsideButton, insideButton;
  engine::widgets::ScrollViewPtr itemBox;
  float xLeft = 0, xRight = 0;

  /// Builds everything into `view`, back to front; the arrows hand every event to `onArrow`.
  static song3Layout load(AppContext& context, const engine::GroupPtr& view, const song3Sheets& sheets,
                          arrowHandler onArrow);
  /// Shows the outside (true) or inside pictures and the matching button.
  void showOutside(bool outside);
  /// True while the outside pictures show.
  bool isOutside() const { return outside_; }

 private:
  bool outside_ = false;
};

}  // namespace app::song3
