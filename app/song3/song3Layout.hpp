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
#include "engine/gfx/geometry.hpp"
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
  float arrowHalfWidth = 30, arrowHalfHeight = 20;  ///< an arrow
  float playWidth = 75, playHeight = 75;            ///< the play/stop button, top-right
  float frameHalfHeight = 270;                      ///< the box's frame at full height
};
/// Where the two side columns stand. The tabs are centred on halfH, 120 apart, and the box with
/// its arrows 290 above and below halfH, as long as they fit between the top of the screen and
/// the song's words at the bottom; where they do not, a column first moves up and then closes
/// up (the tabs come nearer together, the box and its frame grow shorter) so that the words
/// never cover a control. Columns that would stand level with a corner button step in until
/// they keep `cornerClearance` from it: a toddler aiming for the top tab or the up arrow must
/// not hit home or stop.
struct columnPlaces {
  float xLeft = 0, xRight = 0;
  float tabsMiddle = 0, tabSpacing = 120;  ///< tab i (1 to 5) at tabsMiddle + (i − 3) × tabSpacing
  float boxMiddle = 0, boxSquash = 1;      ///< the box's centre, and its height's share of the full
  float arrowOffset = 290;                 ///< the arrows stand this far above and below boxMiddle
};
/// Places the columns on `frame` around controls of `sizes`, clear of `words` (the words' band).
columnPlaces placeColumns(const ScreenFrame& frame, const cornerSizes& sizes, const engine::Bounds& words);

/// The two arrows of the item box.
enum class arrowDirection { up, down };
/// Handles an arrow button's events.
using arrowHandler = std::function<bool(const engine::TouchEvent&, arrowDirection direction)>;

struct song3Layout {
  static constexpr float treeWidth = static_cast<float>(songdata::song3Tree::shownWidth);
  static constexpr float treeHeight = static_cast<float>(songdata::song3Tree::shownHeight);
  static constexpr float boxWidth = 110, boxHeight = 510, boxBottomMargin = 70;  ///< at full height
  /// Room kept between a corner button and a side control level with it, and between the words
  /// and the controls above them.
  static constexpr float cornerClearance = 40, wordsClearance = 10;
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
  columnPlaces columns{};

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
