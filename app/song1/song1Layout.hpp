#pragma once
// Song 1's layout: the layer groups back to front, the sky and the two landscape pictures, and
// the scene's own buttons at the top (zoom in and out, new snowman, finish placing), all made
// at alpha 0. The picker and the snowmen go into the groups made here.

#include <functional>

#include "engine/display/group.hpp"
#include "engine/display/shapes.hpp"
#include "engine/gfx/named_sheet.hpp"
#include "engine/widgets/button.hpp"

namespace app {
class AppContext;
}

namespace app::song1 {

/// What the scene's buttons call: the zoom buttons every phase, new and finish on release.
struct song1ButtonHandlers {
  std::function<bool(const engine::TouchEvent&)> onZoomIn, onZoomOut, onNew, onFinish;
};

struct song1Layout {
  static constexpr std::string_view uiSheetPath = "song1/images/ui.png";
  static constexpr float zoomScale = 0.75f, topButtonScale = 0.6f;
  static constexpr float zoomOffsetY = 120;  ///< the zoom buttons stand this far above and below halfH
  static constexpr float topButtonMargin = 5;

  // Bottom to top.
  engine::GroupPtr bgRearGroup, rearSnowGroup, bgFrontGroup, frostyGroup, frontSnowGroup, currentFrostyGroup,
      GameUIGroup, TopUIGroup;
  engine::RectPtr sky;
  engine::ImagePtr bg2, bg1;
  engine::widgets::ButtonPtr zoomInButton, zoomOutButton, newButton, finishButton;

  /// The groups, into `view` bottom first.
  void loadGroups(const engine::GroupPtr& view);
  /// The sky and the far landscape behind the rear snow, the near landscape in front of it.
  void loadBackground(AppContext& context);
  /// The zoom, new and finish buttons in TopUIGroup, at alpha 0.
  void loadButtons(AppContext& context, const engine::NamedSheet& ui, song1ButtonHandlers handlers);
};

}  // namespace app::song1
