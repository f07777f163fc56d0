#pragma once
// Song 4's two settings in one view. Bottom to top: houseGroup (scene B: the night village, the
// flying sleigh, six houses in three depth layers, four penguins, the back button), giftGroup
// (scene A: the workshop's rear picture, the list Santa, the waiting sleigh, the front picture;
// the box and the crane hand go on top), iconGroup (the icon strip and the check button) and
// uiGroup (home, play/stop, the words). The characters stand still until they are needed.

#include <array>
#include <functional>

#include "app/libs/skeletonLoader.hpp"
#include "app/song4/song4House.hpp"
#include "app/song4/song4Sheets.hpp"
#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"

namespace app {
class AppContext;
struct ScreenFrame;
}  // namespace app

namespace app::song4 {

/// The backgrounds' width and the check button's scale: 1140 and 1140 / 2048, or the visible
/// width and that width / 2048 when the screen is wider than 1140.
struct song4Sizes {
  float bgWidth = 1140, screenScale = 0.556640625f;
  static song4Sizes forWidth(float physicalWidth);
};
/// Penguin `n`'s distance left of halfW (penguin 1 moves further left on screens wider than 1140).
float penguinDx(int n, float physicalWidth);

/// A button made of its "-over" picture with the plain picture on top (hidden while pressed).
struct pressButton {
  engine::GroupPtr group;
  engine::SpritePtr topImage;
};

struct song4Layout {
  engine::GroupPtr houseGroup, giftGroup, iconGroup, uiGroup;
  engine::ImagePtr bgRear, bgFront, housesBack, housesMiddle, housesFront;
  engine::GroupPtr giftSleighGroup, houseSleighGroup;
  SkeletonHandlePtr listSanta, sleigh1, sleigh2;
  std::array<SkeletonHandlePtr, 4> penguins{};
  pressButton checkButton, backButton;
  song4Sizes sizes;

  /// The four groups into `view`.
  static song4Layout loadGroups(const engine::GroupPtr& view);
  /// Scene A into giftGroup and the check button into iconGroup.
  void loadBackground_A(AppContext& context, const song4Sheets& sheets);
  /// Scene B into houseGroup; `makeHouse` builds house N (the scene keeps it).
  void loadBackground_B(AppContext& context, const song4Sheets& sheets,
                        const std::function<void(int idx, const engine::GroupPtr& into)>& makeHouse);
};

}  // namespace app::song4
